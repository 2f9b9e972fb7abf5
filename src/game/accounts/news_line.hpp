#pragma once

#include "game/shell/state.hpp"

namespace vandrel {

// Puts what the player has gained since the last save into `poststring`. A game's first save only takes stock.
void streamupdates(GameState& state);

} // namespace vandrel
