#pragma once

#include "game/shell/game.hpp"

namespace vandrel {

// One tick on the map: scrolls it under the knight, finds the spot that he stands on and enters it when asked.
void maploop(Game& game);

} // namespace vandrel
