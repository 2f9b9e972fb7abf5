#pragma once

#include "game/shell/game.hpp"

namespace vandrel {

// Starts the map's loop, and lets its buttons and its keys or disc answer.
void addallMAPcontrols(Game& game);
// Undoes that, and gives up placing camps. It is harmless where there is no map.
void removeallMAPcontrols(Game& game);

// Turns the held keys into the knight's step.
void mapcomputercontrols(GameState& state);

} // namespace vandrel
