#pragma once

#include "game/shell/game.hpp"

namespace vandrel {

// One of four poses that differ only in direction, named by the left one: facing(Pose::swimleft, Direction::up).
Pose facing(Pose leftward, Direction direction);

// Where a walking, standing or swinging knight points; `off` for any other pose.
Direction aim_of(Pose pose);

// Whether the pose is one of the four swings of the weapon.
bool is_swing(Pose pose);

// The hit area's picture for a swing of this direction word ("lr", "up" or "down") and reach.
std::string swing_area(std::string_view word, int reach);
// The same for a swing pose, by its facing.
std::string swing_area(Pose swing, int reach);

// Shows the pose `lastmove`. Only an attack's own animation ends the attack, so any other pose ends it here.
void show_pose(Game& game);

// Starts an attack's animation afresh and at once, so that even the shortest tap swings.
void begin_attack(Game& game, Pose pose);

// Breaks off a swing. Another follows if the attack is still held.
void interrupt_swing(Game& game);

} // namespace vandrel
