#pragma once

#include "engine/geometry.hpp"

#include <vector>

namespace vandrel {

// Where a layer stands and how it looks.
struct Placement {
    double x = 0;
    double y = 0;
    double scale_x = 1;
    double scale_y = 1;
    double rotation = 0;
    double alpha = 1;
    // Of a drawn clip that rests on a picture.
    double picture = 1;

    Transform transform() const { return Transform::placed({x, y}, scale_x, scale_y, rotation); }
};

using Property = double Placement::*;

enum class Ease { smooth, linear, in, out, back, bounce, hold };

// The keyframes of one property, in order. The first is on picture 1.
struct Track {
    struct Key {
        int picture;
        double value;
        Ease ease;
    };

    Property property;
    std::vector<Key> keys;

    double at(int picture) const;
};

// An endless movement that is added to a property.
struct Oscillation {
    enum class Kind { wave, sway, drift };

    Kind kind;
    Property property;
    // For a drift, the rate and where it starts over.
    double size;
    double period;
    double phase;

    double at(double time) const;
};

// How a layer moves over its pictures.
struct Motion {
    Placement rest;
    std::vector<Track> tracks;
    std::vector<Oscillation> waves;
    // Those that run by the clock. They move paint only.
    std::vector<Oscillation> ambient;

    bool still() const { return tracks.empty() && waves.empty(); }
    // Overwrites the properties that move with their values on the layer's nth picture.
    void animate(Placement& placement, int picture) const;
    Placement at(int picture) const;
    void add_ambient(Placement& placement, long clock) const;
    // A box that holds the given one wherever this motion takes it.
    Rect sweep(const Rect& box) const;
};

} // namespace vandrel
