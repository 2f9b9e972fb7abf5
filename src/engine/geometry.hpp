#pragma once

#include <cstdint>

namespace vandrel {

struct Point {
    double x = 0;
    double y = 0;

    friend Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
    friend Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
    friend Point operator*(Point a, double factor) { return {a.x * factor, a.y * factor}; }
    bool operator==(const Point&) const = default;
};

// An upright box. One without width or height is empty: it holds no point and overlaps nothing.
struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double right() const { return x + width; }
    double bottom() const { return y + height; }
    Point center() const { return {x + width / 2, y + height / 2}; }
    bool empty() const { return !(width > 0 && height > 0); }

    bool contains(Point point) const { return point.x >= x && point.x < right() && point.y >= y && point.y < bottom(); }
    bool overlaps(const Rect& other) const;
    Rect united(const Rect& other) const;
    Rect intersected(const Rect& other) const;
    Rect grown(double margin) const { return {x - margin, y - margin, width + 2 * margin, height + 2 * margin}; }
    bool operator==(const Rect&) const = default;
};

// Maps (x, y) to (a x + c y + tx, b x + d y + ty).
struct Transform {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // Scales, then turns clockwise by degrees, then moves.
    static Transform placed(Point at, double scale_x = 1, double scale_y = 1, double degrees = 0);

    Point apply(Point point) const { return {a * point.x + c * point.y + tx, b * point.x + d * point.y + ty}; }
    // The upright box round the mapped one.
    Rect apply(const Rect& box) const;
    // A flat transform squashes everything to a line, and has no inverse.
    bool flat() const { return a * d - b * c == 0; }
    bool upright() const { return b == 0 && c == 0; }
    Transform inverse() const;

    // The right one applies first.
    friend Transform operator*(const Transform& outer, const Transform& inner);
};

struct Color {
    std::uint8_t red = 255;
    std::uint8_t green = 255;
    std::uint8_t blue = 255;
    std::uint8_t alpha = 255;

    static constexpr Color rgb(std::uint32_t value) {
        return {static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
                static_cast<std::uint8_t>(value)};
    }

    friend Color operator*(Color a, Color b);
    bool operator==(const Color&) const = default;
};

} // namespace vandrel
