#pragma once

#include "game/shell/state.hpp"

namespace vandrel {

class Game;

// Refills the chests whose hour has come by the server's clock, and all of them in a new year.
void treasurehours(GameState& state);

// Brings `TreasureChests` to life. Pictures 1 to 15 are the kinds of shut chest.
void bind_chests(Game& game);

} // namespace vandrel
