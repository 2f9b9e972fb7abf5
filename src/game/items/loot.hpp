#pragma once

#include "game/shell/state.hpp"
#include "records/form.hpp"

namespace vandrel {

class Game;

// The area's loot tables, by their numbers on the server.
enum class Loot { bushes = 0, tier1 = 1, tier2 = 2, tier3 = 3, trash = 4, gems = 5, chest = 8, rich_chest = 9 };

// Asks the server for the area's tables. Nothing waits: until they come, the last area's serve.
void loaddropdata(Game& game);

// Takes over the tables of a reply that has any.
void rundroploader(GameState& state, const Form& reply);

// The item that a draw in [0, 1) picks from a table, whose slots grow rarer; 0 when that slot is empty.
int pick_loot(const DropTables& tables, Loot table, double draw);

double loot_chance(const DropTables& tables, Loot table);

// What a draw mines from a quarry rock, in any area.
int itemrocks(double draw);

// Notes in `gottrash` whether this level's trash has been thrown out during this outing.
void trashscan(GameState& state);

// Lets every level have trash again.
void resettrash(GameState& state);

} // namespace vandrel
