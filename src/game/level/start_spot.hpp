#pragma once

#include "game/shell/game.hpp"

namespace vandrel {

// Sets `startspotx` and `startspoty` by the way in which the knight came, and spends that way's fields. It must run
// before the missing exits are made.
void choose_start_spot(Game& game, std::optional<Point> finish_cell);

} // namespace vandrel
