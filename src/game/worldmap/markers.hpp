#pragma once

#include "game/shell/game.hpp"

namespace vandrel {

// A beacon's light, which fades in while it is in view.
class BlueSpot : public GameActor {
public:
    using GameActor::GameActor;

    void tick() override;
};

// Where monsters lie in wait: one of three layouts, drawn anew on every visit.
class EnemyZones : public GameActor {
public:
    EnemyZones(Node& node, Game& game);
};

} // namespace vandrel
