#pragma once

#include "game/shell/game.hpp"

// How blows pass between the knight and the world.

namespace vandrel {

// Whether the node touches the knight's hurt box while he can be hurt.
bool reaches_knight(const Game& game, const Node& node);

// The hurt rule: leaves a hit for the knight's next tick, which knocks him away from a point of the screen.
void hurt_knight(Game& game, Point from, int power);

// Raises a picture of `attackspecialpatterns` at a point of the screen, for every target to test once.
void strike_special(Game& game, std::string_view pattern, Point at, int power);

// Takes down the hit areas that have stood for a whole tick.
void refresh_hit_areas(Game& game);

// One point of wear for a blow that lands. A power-up weapon does not wear.
void removehit(Game& game);

// The sound of an enemy being hit.
void splats(Game& game);

} // namespace vandrel
