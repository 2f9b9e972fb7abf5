#include "engine/draw_list.hpp"

#include <algorithm>

namespace vandrel {

Rect view_for(double window_width, double window_height) {
    const double wanted = window_height > 0 ? stage_height * window_width / window_height : stage_width;
    const double width = std::clamp(wanted, stage_width, widest_view);
    return {(stage_width - width) / 2, 0, width, stage_height};
}

} // namespace vandrel
