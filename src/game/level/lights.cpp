#include "game/level/lights.hpp"

#include "game/shell/game.hpp"

namespace vandrel {

void show_lights(Game& game) {
    Node* lights = game.screen().find("lights");
    const Node* darkness = game.screen().find("shade2");
    if (!lights || !darkness) return;
    // Where no dark lies, the ground's own lights show alone; the blind see none but the knight's own place.
    constexpr int no_dark = 1;
    lights->visible = darkness->visible && darkness->picture() != no_dark && !game.state.status.blind;
}

} // namespace vandrel
