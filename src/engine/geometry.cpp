/*
 * Does the arithmetic for boxes, transforms and colours. The box operations single out empty
 * boxes, so that one with a stray position neither stretches nor meets another.
 */
#include "engine/geometry.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vandrel {

// The comparisons are strict, so boxes that only share an edge do not overlap.
bool Rect::overlaps(const Rect& other) const {
    return x < other.right() && other.x < right() && y < other.bottom() && other.y < bottom() && !empty() &&
           !other.empty();
}

Rect Rect::united(const Rect& other) const {
    if (empty()) return other;
    if (other.empty()) return *this;
    const double left = std::min(x, other.x);
    const double top = std::min(y, other.y);
    return {left, top, std::max(right(), other.right()) - left, std::max(bottom(), other.bottom()) - top};
}

Rect Rect::intersected(const Rect& other) const {
    if (!overlaps(other)) return {};
    const double left = std::max(x, other.x);
    const double top = std::max(y, other.y);
    return {left, top, std::min(right(), other.right()) - left, std::min(bottom(), other.bottom()) - top};
}

Transform Transform::placed(Point at, double scale_x, double scale_y, double degrees) {
    // Only an exact 0 comes this way. A turn of 360 goes through the sine, which rounding leaves a
    // hair off 0, so upright() is false for it.
    if (degrees == 0) return {scale_x, 0, 0, scale_y, at.x, at.y};
    const double sine = std::sin(degrees * std::numbers::pi / 180);
    const double cosine = std::cos(degrees * std::numbers::pi / 180);
    return {cosine * scale_x, sine * scale_x, -sine * scale_y, cosine * scale_y, at.x, at.y};
}

Rect Transform::apply(const Rect& box) const {
    if (box.empty() || flat()) return {};
    const Point corner = apply(Point{box.x, box.y});
    const Point across{a * box.width, b * box.width};
    const Point down{c * box.height, d * box.height};
    // A mirrored or turned side can point left or up, and then its negative part moves the corner.
    // With a = -1 and a width of 10, across.x is -10: the box starts 10 to the left and is still
    // 10 wide.
    return {corner.x + std::min(across.x, 0.0) + std::min(down.x, 0.0),
            corner.y + std::min(across.y, 0.0) + std::min(down.y, 0.0), std::abs(across.x) + std::abs(down.x),
            std::abs(across.y) + std::abs(down.y)};
}

// Must not be called on a flat transform, whose area is 0 and would be divided by.
Transform Transform::inverse() const {
    const double area = a * d - b * c;
    return {d / area, -b / area, -c / area, a / area, (c * ty - d * tx) / area, (b * tx - a * ty) / area};
}

Transform operator*(const Transform& outer, const Transform& inner) {
    const Point origin = outer.apply(Point{inner.tx, inner.ty});
    return {outer.a * inner.a + outer.c * inner.b,
            outer.b * inner.a + outer.d * inner.b,
            outer.a * inner.c + outer.c * inner.d,
            outer.b * inner.c + outer.d * inner.d,
            origin.x,
            origin.y};
}

Color operator*(Color a, Color b) {
    // Multiplied as int, so 255 * 255 fits, and rounded down: 128 with 128 gives 64. 255 leaves
    // the other value as it is.
    const auto mix = [](int one, int other) { return static_cast<std::uint8_t>(one * other / 255); };
    return {mix(a.red, b.red), mix(a.green, b.green), mix(a.blue, b.blue), mix(a.alpha, b.alpha)};
}

} // namespace vandrel
