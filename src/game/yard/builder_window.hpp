#pragma once

#include "game/shell/game.hpp"

namespace vandrel {

// Keeps the grid under the pointer that drags it, at any zoom, while no tool is chosen.
class BuilderWindow : public GameActor {
public:
    BuilderWindow(Node& node, Game& game);

    void tick() override;

private:
    void postdown(const Pointer& pointer);

    std::optional<Pointer> drag_;
    // Where the pointer was last, in the window's coordinates.
    Point start_;
};

} // namespace vandrel
