#pragma once

#include "game/shell/game.hpp"

namespace vandrel {

// The nodes of the level that enemies test on every tick. They all outlive the enemies among them.
struct Arena {
    explicit Arena(Game& game);

    // Each takes a point of the screen.
    bool in_wall(Point at) const { return walls.hits(at) || walls2.hits(at); }
    bool in_water(Point at) const { return water.hits(at) || water2.hits(at); }

    Node& ground;
    Node& fore;
    Node& screen;
    Node& player;
    Node& attackpatterns;
    Node& attackspecialpatterns;
    Node& walls;
    Node& walls2;
    Node& water;
    Node& water2;
    Node& lava;
    OneBased<Node*, 10> proj;
};

} // namespace vandrel
