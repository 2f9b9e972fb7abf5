#pragma once

#include "game/shell/game.hpp"

namespace vandrel {

// The three ways off the map. Each leads to `areaname` and `levelcode`, which may still be set afterwards.

// By the player's choice. Only this one saves.
void mapenterfunction(Game& game);
// Into a monster camp or a boss's battle.
void forceenter(Game& game);
// Into a random encounter or the alien ship.
void forceenter2(Game& game);

// Enters the spot under the knight, if it may be entered and play is not paused.
void mapenter(Game& game);

} // namespace vandrel
