#pragma once

#include "game/shell/game.hpp"

namespace vandrel {

// The pictures of the clip `Blood` that objects throw.
enum class Debris { red = 1, twig = 3, leaf = 4, water = 5, plank = 6, pot = 8, rock = 9, ice = 11, ore = 14 };

struct Burst {
    Debris kind;
    int count;
    Point middle;
    // How far from the middle a piece may start, either way.
    int spread_x;
    int spread_y = 0;
};

// Throws pieces of one to two times their size, each away from the middle.
void throw_debris(Game& game, Node& layer, const Burst& burst);

} // namespace vandrel
