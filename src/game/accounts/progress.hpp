#pragma once

#include "engine/random.hpp"
#include "game/shell/state.hpp"

#include <string>
#include <string_view>

// An account's progress, between the state and its stored record.

namespace vandrel {

// Loads the progress from a record. One that lacks sections changes nothing and gives false.
bool parseuserdata(GameState& state, std::string_view text, Random& random);

std::string compressuserdata(const GameState& state);

// The record of a knight who has yet to take his first step.
std::string new_progress();

} // namespace vandrel
