#pragma once

#include "game/shell/game.hpp"

namespace vandrel {

// Binds the actors of the map's markers and signs and of the large pop-up.
void wire_worldmap(Game& game);

} // namespace vandrel
