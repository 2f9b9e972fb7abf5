#pragma once

#include "game/shell/game.hpp"

// The knight keeps his place on the screen, and the world moves under him.

namespace vandrel {

Point knight_on_screen(const Game& game);
Point knight_in_world(const Game& game);

// Moves `ground`, `fore`, `casing` and `lights` together, by screen points. The knight travels the opposite way.
void scroll_world(Game& game, Point by);

// The knight of the scene on show: `player` in a level, `knight` on the map. Other scenes may have none.
Node* find_knight(const Game& game);

// One point in a direction; nothing for `off`.
Point unit_step(Direction direction);

} // namespace vandrel
