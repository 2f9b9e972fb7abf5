#pragma once

#include "game/shell/game.hpp"

namespace vandrel {

// The only ways in which a status begins. Each does nothing if the knight's gear wards it off.
void poisoned_start(Game& game);
void burning_start(Game& game);
void frozen_start(Game& game);
void slowed_start(Game& game);
void blind_start(Game& game);
void drunk_start(Game& game);

// One running tick of the drink and of every status.
void tick_statuses(Game& game);

} // namespace vandrel
