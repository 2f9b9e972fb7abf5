#pragma once

#include "engine/random.hpp"

namespace vandrel {

// Something that floats on the river. The better it is, the faster it slips past.
struct Flotsam {
    int id = 0;
    int addedspeed = 0;

    // Only coins drift with the water, and without a bubble.
    bool bubble() const { return addedspeed > 0; }
};

Flotsam roll_flotsam(Random& random);

} // namespace vandrel
