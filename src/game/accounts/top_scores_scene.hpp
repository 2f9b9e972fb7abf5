#pragma once

#include "game/shell/scene.hpp"

namespace vandrel {

// The scene "TOPSCORES": the list of the course just run, and then the level that its ending named.
class TopScoresScene : public Scene {
public:
    explicit TopScoresScene(Game& game);
};

} // namespace vandrel
