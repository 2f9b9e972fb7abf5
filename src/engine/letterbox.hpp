#pragma once

#include "engine/geometry.hpp"

#include <algorithm>

namespace vandrel {

// From the stage to a window that shows the view in its middle, as large as fits.
inline Transform letterbox(const Rect& view, double window_width, double window_height) {
    const double scale = std::min(window_width / view.width, window_height / view.height);
    const Point middle = view.center();
    return {scale, 0, 0, scale, window_width / 2 - middle.x * scale, window_height / 2 - middle.y * scale};
}

} // namespace vandrel
