#pragma once

#include "engine/node.hpp"

namespace vandrel {

class Game;

// The value of `popupknock` while a new panel pushes the older ones down.
inline constexpr int knocking = 2;

// Drops in the panel with this label. It fades and leaves by itself.
Node& add_text_pop(Game& game, std::string_view label, Point at);

} // namespace vandrel
