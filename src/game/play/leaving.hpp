#pragma once

#include "game/shell/game.hpp"

// The ways out of a level.

namespace vandrel {

// Leaves for wherever the routing fields say. They may be set before the call or just after it.
void loadnewlevel(Game& game);

// Once the pause menu has asked for it, forgets the login and leaves for the title, from a level or the map.
void take_logout(Game& game);

// With no health left, spends a fairy stone or else ends the game.
void check_death(Game& game);

// Arms the exits once he has stood clear of them all, unless a fight keeps them shut.
void arm_exits(Game& game);

// Leaves by the exit that he stands on, if it is armed.
void take_exits(Game& game);

// In a challenge's first ticks, takes away the exit by which he came in.
void shut_challenge_doors(Game& game);

} // namespace vandrel
