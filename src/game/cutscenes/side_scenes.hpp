#pragma once

#include "game/shell/scene.hpp"

namespace vandrel {

// A night at the inn, or a nap at home.
class InnScene : public Scene {
public:
    explicit InnScene(Game& game);
};

// The flight from a cannon to the place on the map that was paid for.
class BoomScene : public Scene {
public:
    explicit BoomScene(Game& game);
};

// The trip to a challenge or a maze; from the label "red", through a troll's portal.
class PortalScene : public Scene {
public:
    explicit PortalScene(Game& game);
};

// The level code of one of today's mazes, for a draw in [0, 1).
int pick_maze(double draw, int maxmazes);

} // namespace vandrel
