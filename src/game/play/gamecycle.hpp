#pragma once

namespace vandrel {

class Game;

// The level loop. It runs last in a tick, so that every object has seen the hit areas and `actionmove` before it
// clears them.
void gamecycle(Game& game);

} // namespace vandrel
