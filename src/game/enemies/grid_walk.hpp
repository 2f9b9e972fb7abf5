#pragma once

#include "engine/geometry.hpp"
#include "engine/random.hpp"
#include "game/shell/state/direction.hpp"

namespace vandrel {

// The ways that are free.
struct OpenSides {
    bool up = true;
    bool down = true;
    bool left = true;
    bool right = true;

    template <typename Test>
    static OpenSides where(Test is_free) {
        return {is_free(Direction::up), is_free(Direction::down), is_free(Direction::left), is_free(Direction::right)};
    }
};

// A stretch of a walk: up to three cells in one direction. Its last step may overshoot.
struct GridLeg {
    Direction moving = Direction::left;
    double movedistance = 0;

    // Chooses the next leg, towards the knight with the chance `smarts`. A wanderer whose draw finds no free side keeps
    // its direction, unless it is `persistent` and draws again.
    void areascan(Random& random, double smarts, Point to_knight, OpenSides open = {}, bool persistent = false);
};

} // namespace vandrel
