#pragma once

#include "game/shell/game.hpp"

namespace vandrel {

// Refreshes the whole display, in a level or on the map. It also cuts health and power to their maxima and empties the
// equipment slots that are used up.
void showstats(Game& game);

// Shows the health and power bars and the money in any panel that has `healthbar`, `ostrabar` and `allgnit`.
void show_vitals(const PlayerStats& stats, Node& panel);

// Lines up the running powers under `pausebutton`, and stacks its counters and texts below them.
void show_power_strip(Game& game);
// Stacks only the counters and texts, as the map does.
void stack_status_column(Game& game, double top = -170);

void show_boss_meter(Game& game);

// Makes the knight glitter, with the gains `addedhealth` and `addedostra` rising above him.
void statsup(Game& game);

} // namespace vandrel
