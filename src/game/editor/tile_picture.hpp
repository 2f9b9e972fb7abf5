#pragma once

#include "engine/node.hpp"

namespace vandrel {

// Makes a `LevelBlock` show a tile code: what the level builder would make of it, standing still, and a mark for
// whatever is unseen in play.
void show_tile(Node& block, int code);

// Shows a tile code in the middle of a button, small enough to fit it.
void show_tile_on(Node& button, int code);

} // namespace vandrel
