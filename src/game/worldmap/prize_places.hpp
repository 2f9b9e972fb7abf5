#pragma once

#include "game/shell/game.hpp"

namespace vandrel {

// Looks up where the prize portal numbered `chalbonus` stands. A number that names no place changes nothing.
void chalbonuses(DailyOrders& orders);

} // namespace vandrel
