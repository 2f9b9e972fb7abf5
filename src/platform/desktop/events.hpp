#pragma once

#include "engine/input.hpp"

#include <SDL_events.h>
#include <optional>

namespace vandrel {

// What an event of a window of this size means to the game, if anything.
std::optional<InputEvent> translate(const SDL_Event& event, Point window_size, const Transform& to_stage);

} // namespace vandrel
