#pragma once

namespace vandrel {

// The river ride. Its set-up gives every field a value.
struct RiverRide {
    double riverspeed = 0; // downstream, in points a tick
    double rivermaxspeed = 0;
    double riverdistance = 0;
    double riverend = 0;
    double riverpowerups = 0; // the distance to the next power-up
    int riverdottimer = 0;
    int riverstrandtimer = 0;
};

} // namespace vandrel
