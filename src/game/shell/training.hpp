#pragma once

#include "game/shell/state.hpp"

// The tutorial can be bought again on any day, so it must neither depend on the day's order nor count for it.

namespace vandrel {

inline bool in_training(const GameState& state) {
    return state.level.areaname == "tutorial";
}

// The kind of order by whose rules the challenge under way runs and ends.
inline ChalType running_kind(const GameState& state) {
    return in_training(state) ? ChalType::linear : state.orders.chaltype;
}

} // namespace vandrel
