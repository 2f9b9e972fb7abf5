#pragma once

#include "engine/random.hpp"
#include "game/shell/state/items.hpp"

namespace vandrel {

// What a find becomes in the bag: a bundle its contents, and used gear a weapon or an armour with some wear.
Slot unpack(Slot find, Random& random);

} // namespace vandrel
