/*
 * Works out which part of the stage a window shows; view_for starts from frame_for and lengthens
 * one side of the frame until it has the window's proportions.
 */
#include "engine/draw_list.hpp"

#include <algorithm>

namespace vandrel {

Rect frame_for(double window_width, double window_height) {
    const double wanted = window_height > 0 ? stage_height * window_width / window_height : stage_width;
    const double width = std::clamp(wanted, stage_width, widest_view);
    return {(stage_width - width) / 2, 0, width, stage_height};
}

Rect view_for(double window_width, double window_height) {
    const Rect frame = frame_for(window_width, window_height);
    if (window_width <= 0 || window_height <= 0) return frame;
    // The smaller ratio keeps the whole frame in view: 800 by 800 gives min(0.78, 1.04), so the
    // view is 1024 by 1024.
    const double scale = std::min(window_width / frame.width, window_height / frame.height);
    const double width = window_width / scale, height = window_height / scale;
    const Point middle = frame.center();
    return {middle.x - width / 2, middle.y - height / 2, width, height};
}

} // namespace vandrel
