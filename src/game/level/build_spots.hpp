#pragma once

#include "game/shell/game.hpp"

namespace vandrel {

// Takes the builder's second plot off the world map until his first is bought.
inline void scanbuildspots(Game& game) {
    if (!game.state.editor.build[1]) game["megamap.build2"].scale_x = 0;
}

} // namespace vandrel
