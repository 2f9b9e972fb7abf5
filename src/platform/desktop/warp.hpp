#pragma once

#include "platform/desktop/bitmap.hpp"

#include <array>
#include <memory>
#include <vector>

// Turning pictures in software, which only the software brush does.

namespace vandrel {

// The size to which a Warp first shrinks a picture that it shows smaller; a Warp takes one of that size as it is.
std::array<int, 2> warp_size(const Bitmap& source, const Transform& unit_to_pixels);

// Which blocks of a bitmap hold any paint, as sums from the top left, so that whether a rectangle is all clear costs
// four look-ups.
class PaintedBlocks {
public:
    static constexpr int side = 8;

    explicit PaintedBlocks(const Bitmap& bitmap);

    // Whether any pixel from [left, right) and [top, bottom) holds paint; what lies beyond the bitmap is its edge.
    // Asked once for every run of pixels a Warp draws, it is kept here to be inlined.
    bool any(double left, double top, double right, double bottom) const {
        // Held to the bitmap first, where rounding down is cutting off.
        const auto block = [](double at, int count) {
            return static_cast<int>(std::clamp(at, 0.0, (count - 1.0) * side) * (1.0 / side));
        };
        const int x0 = block(left, columns_), x1 = block(right, columns_) + 1;
        const int y0 = block(top, rows_), y1 = block(bottom, rows_) + 1;
        return sum(x1, y1) - sum(x0, y1) - sum(x1, y0) + sum(x0, y0) > 0;
    }
    std::size_t bytes() const { return sizeof(int) * sums_.size(); }

private:
    int& sum(int x, int y) { return sums_[static_cast<std::size_t>(y) * (columns_ + 1) + x]; }
    int sum(int x, int y) const { return sums_[static_cast<std::size_t>(y) * (columns_ + 1) + x]; }

    int columns_;
    int rows_;
    std::vector<int> sums_;
};

// What falls on an area of whole pixels when the bitmap's unit square is mapped by a transform that is not flat, made a
// few rows at a time. The bitmap given is kept to, and must outlive it.
class Warp {
public:
    Warp(const Bitmap& source, const Transform& unit_to_pixels, const Rect& area);
    // Takes a picture already of its warp size as it is, with where it holds paint, which must outlive it too.
    Warp(const Bitmap& picture, const PaintedBlocks& blocks, const Transform& unit_to_pixels, const Rect& area);
    ~Warp();
    Warp(Warp&&) noexcept;

    int width() const;
    int height() const;
    // From here on, only what lies in these boxes of the area (left, top, right and bottom, from the area's corner) is
    // drawn. They are a region's, in bands from the top, and left to right in each band.
    void only_in(std::vector<std::array<int, 4>> boxes);
    // Draws the area's rows from `top` on as many clear rows as the bitmap has, as wide as the area. Where `written`
    // is given, it is given a span for each row outside which the row is left as it was.
    void draw(int top, Bitmap& rows, std::vector<Span>* written = nullptr) const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace vandrel
