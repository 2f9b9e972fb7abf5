#pragma once

#include "game/shell/game.hpp"

namespace vandrel {

// Empties every camp's slot and every boss's.
void clear_camps(Game& game);
// Shows the boss of the day's order while it is unbeaten.
void place_boss(Game& game);

// A loop that tries one random slot a tick, out of the player's sight, until the day's camps stand.
void setmonstercamps(Game& game);
// Ends that loop early. `monstercamps` counts down while it runs, so the day's number is put back.
void abandon_camp_placing(Game& game);

} // namespace vandrel
