#pragma once

#include "game/shell/state.hpp"

// What each way out of the title lays over the defaults.

namespace vandrel {

// Every way, a login included.
void leave_title(GameState& state);

// A new knight, on the map with a sword and a purse.
void start_new_game(GameState& state);

// A new knight who sees the story and then the tutorial.
void start_tutorial(GameState& state);

// The same for the account whose password the server has just accepted.
void start_account(GameState& state);

} // namespace vandrel
