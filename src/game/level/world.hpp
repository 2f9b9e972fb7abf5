#pragma once

#include "game/shell/game.hpp"

// The knight keeps his place on the screen; `ground`, `fore` and `casing` move under him as one.

namespace vandrel {

// A coordinate at which nothing touches an object.
inline constexpr double out_of_reach = -100000;

// Scales the world, and fits its ground sheet and its guards to the level's size.
void lay_out_world(Game& game);

// The first code of the set of wall blocks (10, 20 ... 50) whose tops the scenery beyond the level shows, so that the
// level's walls run on into it at its edge; 0 where the scenery is no wall.
int walls_beyond(Game& game);

// Moves the world so that the knight, and his shadow, stand on this point of it.
void put_knight_at(Game& game, Point in_world);

} // namespace vandrel
