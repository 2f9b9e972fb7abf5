#pragma once

#include "engine/node.hpp"

namespace vandrel {

// Adds what the level builder would make of a tile code, standing still, with the cell's top left at the origin.
void add_still_tile(Node& block, int code);

// Centres a node on its parent's origin, shrunk until its paint fits a square of this side.
void fit_picture(Node& picture, double room);

} // namespace vandrel
