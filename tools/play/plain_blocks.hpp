#pragma once

#include "engine/geometry.hpp"

#include <cstdint>
#include <span>

// How much of a rendered frame is bare: blocks of one colour, or of a smooth shade.

namespace vandrel::play {

struct Frame {
    int width = 0;
    int height = 0;
    // 0xRRGGBB, row by row from the top.
    std::span<const std::uint32_t> pixels;
};

// Percentages of the whole blocks beyond the level and inside it that are bare; -1 where there is no whole block.
struct PlainShare {
    double beyond = -1;
    double inside = -1;
};

// Whether a square of the frame is one colour or a smooth shade: no channel strays further than `tolerance` from the
// even slope that fits it best.
bool plain_block(const Frame& frame, int left, int top, int size, double tolerance = 6);

// Cuts the frame into squares of `block` pixels from its top left, and counts those wholly beyond `level` (in pixels)
// and those wholly inside it.
PlainShare plain_share(const Frame& frame, const Rect& level, int block);

} // namespace vandrel::play
