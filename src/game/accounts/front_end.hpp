#pragma once

#include "game/shell/scene.hpp"

namespace vandrel {

// The scene "BULK CODE": a fresh start, then the title and its menus.
class FrontEnd : public Scene {
public:
    explicit FrontEnd(Game& game);
};

} // namespace vandrel
