#pragma once

#include "game/shell/game.hpp"

// What runs down or is worked out afresh on every tick of a level that is not paused.

namespace vandrel {

// Two swords take or give a point of health every three seconds.
void tick_weapon_health(GameState& state);

void work_out_speed_and_luck(GameState& state);

// The cool-downs, the stamina and the party.
void tick_countdowns(GameState& state);

// The power-up weapon, the timed powers and the spells that strike by themselves.
void tick_powers(Game& game);

// Burns the torch, and mourns a weapon that has just broken.
void tick_wear(Game& game);

// Takes up a changed weapon, and adds up the power of a swing.
void work_out_attack_power(Game& game);

} // namespace vandrel
