#pragma once

#include "engine/geometry.hpp"

#include <vector>

namespace vandrel {

// What a point test hits.
struct Shape {
    enum class Kind { rect, oval, polygon };

    Kind kind = Kind::rect;
    Rect box;
    std::vector<Point> corners;

    static Shape polygon(std::vector<Point> corners);
    bool contains(Point point) const;
};

} // namespace vandrel
