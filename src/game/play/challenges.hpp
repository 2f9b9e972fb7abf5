#pragma once

namespace vandrel {

class Game;

// Leaves for the challenge that a start pad has asked for.
void start_asked_challenge(Game& game);

// Celebrates a challenge whose finish pad has been reached.
void finish_challenge(Game& game);

// Celebrates an order that is done without a pad: by a fight, or by the last star.
void complete_todays_order(Game& game);

// An order done without a run of its own is counted from what he held before this level's finds, with no score
// left over from an earlier run.
void count_without_a_run(Game& game);

// Once in a level, rewards the death of its last monster.
void check_all_monsters(Game& game);

} // namespace vandrel
