/*
 * Judges how bare a frame is by fitting a sloping plane to the colours of each square and
 * measuring how far the pixels stray from it. plain_share cuts out the squares and sorts them
 * against the level, and plain_block tests one square a channel at a time.
 */
#include "play/plain_blocks.hpp"

#include <algorithm>
#include <cmath>

namespace vandrel::play {
namespace {

int channel(std::uint32_t pixel, int which) {
    return static_cast<int>(pixel >> (8 * which) & 0xff);
}

// The greatest distance of one channel from the plane that fits it best. About the block's middle the plane's three
// terms are independent, so each is a plain sum.
double stray(const Frame& frame, int left, int top, int size, int which) {
    const double middle = (size - 1) / 2.0;
    double sum = 0, along = 0, down = 0, squares = 0;
    const auto value = [&](int x, int y) {
        return channel(frame.pixels[static_cast<std::size_t>(top + y) * frame.width + left + x], which);
    };
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double v = value(x, y);
            sum += v;
            along += (x - middle) * v;
            down += (y - middle) * v;
            squares += (x - middle) * (x - middle);
        }
    }
    const double count = 1.0 * size * size;
    const double mean = sum / count;
    // One sum of squares serves both slopes, as a square has the same offsets down as across. Two
    // rows of 10, 20 give mean 15, along 10 and squares 1, so slope_x is 10 and nothing strays. A
    // single pixel has squares 0 and takes slopes of 0.
    const double slope_x = squares > 0 ? along / squares : 0;
    const double slope_y = squares > 0 ? down / squares : 0;
    double worst = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double fitted = mean + slope_x * (x - middle) + slope_y * (y - middle);
            worst = std::max(worst, std::abs(value(x, y) - fitted));
        }
    }
    return worst;
}

} // namespace

bool plain_block(const Frame& frame, int left, int top, int size, double tolerance) {
    for (int which = 0; which < 3; ++which) {
        if (stray(frame, left, top, size, which) > tolerance) return false;
    }
    return true;
}

PlainShare plain_share(const Frame& frame, const Rect& level, int block) {
    int beyond = 0, beyond_plain = 0, inside = 0, inside_plain = 0;
    // A strip too narrow for a whole block is left out: a width of 100 with blocks of 32 gives
    // columns at 0, 32 and 64. A block of 0 would never move the loops on, so it counts nothing
    // and both shares are -1.
    for (int top = 0; block > 0 && top + block <= frame.height; top += block) {
        for (int left = 0; left + block <= frame.width; left += block) {
            const Rect square{1.0 * left, 1.0 * top, 1.0 * block, 1.0 * block};
            const bool within = square.x >= level.x && square.y >= level.y && square.right() <= level.right() &&
                                square.bottom() <= level.bottom();
            if (!within && square.overlaps(level)) continue;
            const bool plain = plain_block(frame, left, top, block);
            (within ? inside : beyond) += 1;
            (within ? inside_plain : beyond_plain) += plain;
        }
    }
    const auto share = [](int part, int all) { return all ? 100.0 * part / all : -1.0; };
    return {share(beyond_plain, beyond), share(inside_plain, inside)};
}

} // namespace vandrel::play
