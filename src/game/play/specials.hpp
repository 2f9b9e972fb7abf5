#pragma once

#include "game/shell/game.hpp"

namespace vandrel {

// The special button, in a level or on the map.
void usingspecial(Game& game);

// Starts the power of a special from 204 to 218, as a placed power-up does. Nothing is used up.
void start_power(Game& game, int item);

// Drops the bomb that `specialtouse` names, or else a plain one, where the knight stands.
void dropbomb(Game& game);

// Shakes the screen after a power block, paused as the game is, and then strikes all that is in view.
void shake_for_power_block(Game& game);

void wire_flute(Game& game);

} // namespace vandrel
