#pragma once

#include "game/shell/state.hpp"

namespace vandrel {

// Each moves a whole stack, leaving its slot empty, and answers in `oktoadd`. False when there is no room for it.
bool housesaddtostorage(GameState& state, Slot& from);
bool housesaddtoinventory(GameState& state, Slot& from);

} // namespace vandrel
