#include "engine/shape.hpp"

#include <algorithm>

namespace vandrel {
namespace {

// A ray to the right of a point inside crosses an odd number of sides.
bool inside(const std::vector<Point>& corners, Point point) {
    bool odd = false;
    Point from = corners.back();
    for (const Point to : corners) {
        const bool spans = (from.y > point.y) != (to.y > point.y);
        if (spans && point.x < from.x + (to.x - from.x) * (point.y - from.y) / (to.y - from.y)) odd = !odd;
        from = to;
    }
    return odd;
}

} // namespace

Shape Shape::polygon(std::vector<Point> corners) {
    Point least = corners.front();
    Point most = least;
    for (const Point corner : corners) {
        least = {std::min(least.x, corner.x), std::min(least.y, corner.y)};
        most = {std::max(most.x, corner.x), std::max(most.y, corner.y)};
    }
    return {Kind::polygon, {least.x, least.y, most.x - least.x, most.y - least.y}, std::move(corners)};
}

bool Shape::contains(Point point) const {
    // Two shapes that meet must leave no crack for rounding to slip a point through.
    constexpr double hair = 1e-6;
    if (!box.contains(point + Point{hair, hair})) return false;
    if (kind == Kind::rect) return true;
    if (kind == Kind::polygon) return inside(corners, point);
    const double across = (point.x - box.center().x) / box.width;
    const double down = (point.y - box.center().y) / box.height;
    return across * across + down * down <= 0.25;
}

} // namespace vandrel
