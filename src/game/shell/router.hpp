#pragma once

#include "game/shell/scene.hpp"
#include "game/shell/sounds.hpp"
#include "game/shell/state.hpp"

namespace vandrel {

// Where the game goes once the overlay has closed, and what happens on the way.
struct Route {
    SceneId scene;
    Playhead playhead = Playhead::playing;
    std::string_view label;
    bool silence = false;
    std::optional<Sound> sound;
    bool overlay_runs_on = false;
};

// Takes the first rule that holds, and leaves the routing fields as the next scene expects them.
std::optional<Route> route(GameState& state);

} // namespace vandrel
