#pragma once

#include "game/shell/game.hpp"

// The pause menu lies just above the screen, and the whole screen slides down to show it.

namespace vandrel {

// Pauses play and slides the menu into view.
void pausenow(Game& game);

// Slides the menu away again; play resumes when it has gone. Either slide takes over from the other.
void unpausenow(Game& game);

// Counts the rubber ducks that were found into `ducksfound`.
void calculateducks(GameState& state);

} // namespace vandrel
