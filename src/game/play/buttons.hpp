#pragma once

#include "game/shell/game.hpp"

namespace vandrel {

// The food button, in a level or on the map.
void eatfoodfunc(Game& game);

// The charge button: releases a charge, shoots the weapon, works the rod or fires the armour's gun.
void usechargegroup(Game& game);

// Shows what the charge button would do, or hides it.
void show_charge_button(Game& game);

// Holding the attack for long enough starts a charge. Letting go keeps the level that was reached.
void tick_charge_wait(Game& game);

} // namespace vandrel
