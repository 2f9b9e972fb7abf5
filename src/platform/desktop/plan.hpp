#pragma once

#include "platform/desktop/sdl.hpp"

#include <algorithm>
#include <cstddef>
#include <vector>

// What the planner and both brushes speak of: how paint is laid, and which pieces of a picture go where.

namespace vandrel {

// How paint meets what lies under it. Colours are multiplied by their alpha.
enum class Blend {
    // The paint takes the place of what lay there.
    replace,
    // What lies under keeps what the paint's alpha leaves of it.
    over,
    // The colours are added, as light is.
    add,
    // The colours are multiplied, as the night's dark dims what lies under it.
    multiply,
};

// A rectangle of a picture laid unchanged in size on the screen.
struct Piece {
    SDL_Rect from;
    SDL_Rect to;
    Blend blend;
};

// How a brush lays the picture of one command.
struct Layout {
    // The brush's own number for what it made for the command in this frame.
    std::size_t number = 0;
    // Rectangles of the picture laid unchanged in size, which the planner may cut to what shows, or none where the
    // brush stretches the picture itself.
    std::vector<Piece> pieces;
    bool stretched = false;
};

// Where two rectangles overlap, if they do; otherwise an empty rectangle.
inline SDL_Rect common(const SDL_Rect& one, const SDL_Rect& other) {
    const int left = std::max(one.x, other.x), right = std::min(one.x + one.w, other.x + other.w);
    const int top = std::max(one.y, other.y), bottom = std::min(one.y + one.h, other.y + other.h);
    if (one.w <= 0 || one.h <= 0 || other.w <= 0 || other.h <= 0 || left >= right || top >= bottom) return {};
    return {left, top, right - left, bottom - top};
}

} // namespace vandrel
