#pragma once

#include "game/shell/scene.hpp"

namespace vandrel {

// One of the three movies that come before the tutorial. Its skip button ends it alone.
template <int number>
class StoryMovie : public Scene {
public:
    explicit StoryMovie(Game& game);
};

} // namespace vandrel
