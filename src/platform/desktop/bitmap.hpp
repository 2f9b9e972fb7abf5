#pragma once

#include <array>

#include "engine/geometry.hpp"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace vandrel {

// Laid out as SDL_PIXELFORMAT_BGRA32.
struct alignas(4) Pixel {
    std::uint8_t blue = 0;
    std::uint8_t green = 0;
    std::uint8_t red = 0;
    std::uint8_t alpha = 0;
};

// Pixels whose colours are multiplied by their alpha, so that averaging them leaves no dark fringe.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;

    Bitmap(int columns, int rows, Pixel fill = {})
        : width(columns), height(rows), pixels(static_cast<std::size_t>(columns) * rows, fill) {}

    Pixel* row(int y) { return pixels.data() + static_cast<std::size_t>(y) * width; }
    const Pixel* row(int y) const { return pixels.data() + static_cast<std::size_t>(y) * width; }
    // All that it holds, with the room kept for a larger one.
    std::size_t bytes() const { return pixels.capacity() * sizeof(Pixel); }
    bool opaque() const;
};

// Multiplies each colour by its alpha, in 255ths exactly rounded, as pictures are read.
void premultiply(std::span<Pixel> pixels);

// Throws when the file is missing or is no PNG. Once the picture's size is known, and before its pixels are read,
// `before_reading` is told how many bytes they will take.
Bitmap load_png(const std::filesystem::path& file, const std::function<void(std::size_t)>& before_reading = {});

// Rows of a bitmap taken together: the columns [first, last) that hold any paint, and among them the widest runs of
// columns that are opaque on every row, left to right, so that they can be copied without blending, and the widest
// runs that are clear on every row, so that they can be left out.
struct Band {
    struct Run {
        int first = 0;
        int last = 0;

        auto operator<=>(const Run&) const = default;
    };
    static constexpr int most_solid = 4;
    static constexpr int most_clear = 4;
    // Narrower clear runs are laid with the rest: a piece of its own costs more than it saves.
    static constexpr int narrowest_clear = 32;

    int first = 0;
    int last = 0;
    std::array<Run, most_solid> solid{};
    int solids = 0;
    std::array<Run, most_clear> clear{};
    int clears = 0;
};

constexpr int band_rows = 16;

// Columns [first, last) of a row.
struct Span {
    int first = 0;
    int last = 0;
};

// The bands of band_rows rows from the top; the last may be shorter. Where `within` is given, it holds a span for
// each row outside which the row is clear; what lies beyond the row is left out, and a row with none is looked at
// whole.
std::vector<Band> bands_of(const Bitmap& bitmap, std::span<const Span> within = {});

// A copy of this size, rounded up to whole pixels. A negative size mirrors it.
Bitmap resized(const Bitmap& source, double width, double height);

} // namespace vandrel
