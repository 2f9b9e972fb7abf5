#pragma once

#include "game/shell/state.hpp"

namespace vandrel {

class Game;

inline constexpr int largest_stack = 1'000'000'000;

// Whether more of an item join the stack that there is.
bool stacks(int id);

// Whether a slot may be filled: the first twenty always, and four more for every five ducks traded.
bool slot_open(const GameState& state, int slot);

// Hands the knight an item: it works on the spot (`notitem`), is stored (`yes`) or finds no room (`full`). The answer
// also stays in `oktoadd`, and what bundles and used gear became in `itemtoadd` and `itemtoaddam`. Nothing is
// announced.
OkToAdd inventorytest(Game& game, int id, int amount = 1);

// Puts a stack that he takes off into an empty slot, whole.
OkToAdd move_to_bag(Game& game, Slot stack);

// The room tests. Each also answers in `oktoadd`.

// Whether an open slot is empty or holds this food. Sets the full-bag flag.
bool okaytoadd(GameState& state, int id);
// Whether an open slot is empty.
bool inventoryblanktest(GameState& state);
// The same after any change of the bag: it also renews the stones' bonuses and the full-bag flag.
bool inventoryspotscan(GameState& state);

// How many of an item the bag holds. The equipment and the storage chest do not count.
int specificitemscan(const GameState& state, int id);

// Takes one from the first slot that holds any.
void removespecificitem(GameState& state, int id);

void diamondscan(GameState& state);
void fairyscan(GameState& state);
void usefairystone(GameState& state);

// The hoards that have score lists.
struct HeldItems {
    int topberries, topgoldfish, topdiamonds, tophats, topacorns;
};

HeldItems gettopscoresitems(const GameState& state);

} // namespace vandrel
