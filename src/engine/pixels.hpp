#pragma once

#include "engine/geometry.hpp"

#include <algorithm>
#include <cmath>

// What the painters of all platforms share.

namespace vandrel {

// What shows where nothing is painted: the dark of the outlines, never black.
inline constexpr Color bare_ground = Color::rgb(0x2b1d33);

// 0xRRGGBB.
constexpr int hex_of(Color color) {
    return color.red << 16 | color.green << 8 | color.blue;
}

// From the stage to a window that shows the view in its middle, as large as fits.
inline Transform letterbox(const Rect& view, double window_width, double window_height) {
    const double scale = std::min(window_width / view.width, window_height / view.height);
    const Point middle = view.center();
    return {scale, 0, 0, scale, window_width / 2 - middle.x * scale, window_height / 2 - middle.y * scale};
}

// Neighbours reach their shared edge by different sums; the nudge keeps a half from rounding two ways.
inline double nearest_pixel(double place) {
    return std::floor(place + 0.5 + 1.0 / 1024);
}

// Rounds each edge by itself, so that boxes which touch still do.
inline Rect on_whole_pixels(const Rect& box) {
    const double left = nearest_pixel(box.x), top = nearest_pixel(box.y);
    return {left, top, nearest_pixel(box.right()) - left, nearest_pixel(box.bottom()) - top};
}

} // namespace vandrel
