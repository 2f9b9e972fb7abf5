#pragma once

#include "game/shell/game.hpp"

namespace vandrel {

// The builder's bar, and the two pages that open above it.
class YardMenu : public GameActor {
public:
    enum Page { closed = 1, palette, theme };

    using GameActor::GameActor;

    void entered(int picture) override;

private:
    void open_palette();
    void open_theme();
    void closenow();
};

// Shows the chosen piece, the eraser or the hand in the bar's `editingicon`.
void show_yard_tool(Node& icon, int tool);

} // namespace vandrel
