#pragma once

#include "game/shell/game.hpp"

namespace vandrel {

inline constexpr int boss_spots = 5;

// Finds the first spot under the knight. One that he may choose opens its sign and sets `canenter`; a monster's takes
// him in at once. On bare land the signs close.
void maphitspots1(Game& game);

// The level that the long grass leads to: a maze one time in four, else one of the day's `maxenemyzones`.
int encounter_level(Random& random, int maxenemyzones);

// The member of a numbered family of nodes, such as `beacon12`.
Node& numbered(const Node& parent, std::string_view family, int number);

} // namespace vandrel
