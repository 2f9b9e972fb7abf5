#pragma once

#include "game/shell/game.hpp"

namespace vandrel {

// Where a piece that has left the top of the screen starts again.
inline constexpr double downstream = 1150;

// From here on nothing new comes up the river.
inline bool in_last_stretch(const RiverRide& river) {
    return river.riverdistance >= river.riverend - 400;
}

inline bool past_the_end(const RiverRide& river) {
    return river.riverdistance >= river.riverend;
}

// An x between the banks.
inline double anywhere_across(Random& random) {
    return 70 + 750 * random.draw();
}

// Brings the obstacles, pick-ups, trails and banks to life.
void bind_river_pieces(Game& game);

} // namespace vandrel
