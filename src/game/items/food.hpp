#pragma once

#include "game/shell/state.hpp"

namespace vandrel {

// Applies a food's cures, drink and counter, and leaves its gains in `addedhealth` and `addedostra`.
void eatsomething(GameState& state, int food);

// The same, and adds the gains. Taking the food from its slot, the sound and the display are the eater's business.
void eat(GameState& state, int food);

// Whether he may eat here: the aliens allow no food aboard.
bool may_eat(const GameState& state);

} // namespace vandrel
