#pragma once

#include "platform/desktop/sdl.hpp"

#include <vector>

namespace vandrel {

// The pixels of the screen that what is painted later in a frame covers with opaque paint, so that what lies under
// them need not be painted at all. Each row keeps one run of columns: the longest that the opaque parts make.
class Cover {
public:
    Cover(int width, int height);

    // Marks an area as covered, as far as it lies on the screen.
    void add(const SDL_Rect& area);

    // Appends the parts of an area that are not covered, as few rectangles as the rows allow.
    void uncovered(const SDL_Rect& area, std::vector<SDL_Rect>& parts) const;

private:
    struct Run {
        int first = 0;
        int last = 0;
    };

    int width_;
    std::vector<Run> rows_;
};

} // namespace vandrel
