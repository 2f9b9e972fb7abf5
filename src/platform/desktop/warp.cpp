#include "platform/desktop/warp.hpp"
#include "platform/desktop/pixel_words.hpp"
#include "platform/desktop/sampler.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>

namespace vandrel {

namespace {

// The columns [first, last) of a row in which a coordinate that starts at `from` and moves by `step` a column lies
// between `low` and `high`, give or take a column.
std::pair<int, int> span_between(double from, double step, double low, double high, int columns) {
    if (step == 0) return from > low && from < high ? std::pair{0, columns} : std::pair{0, 0};
    double first = (low - from) / step, last = (high - from) / step;
    if (first > last) std::swap(first, last);
    const auto column = [&](double at) { return static_cast<int>(std::clamp(at, -1.0, columns + 1.0)); };
    return {std::max(column(std::floor(first)), 0), std::min(column(std::ceil(last)) + 1, columns)};
}

// Pixels of a row of the result that are worked out, or left clear, together.
constexpr int run = 16;

} // namespace

PaintedBlocks::PaintedBlocks(const Bitmap& bitmap)
    : columns_((bitmap.width + side - 1) / side), rows_((bitmap.height + side - 1) / side),
      sums_(static_cast<std::size_t>(columns_ + 1) * (rows_ + 1)) {
    std::vector<std::uint8_t> painted(static_cast<std::size_t>(columns_) * rows_);
    const int whole_blocks = bitmap.width / side;
    for (int y = 0; y < bitmap.height; ++y) {
        const Pixel* row = bitmap.row(y);
        std::uint8_t* blocks = painted.data() + static_cast<std::size_t>(y / side) * columns_;
        // Whole pixels are taken together, a whole block at a time: the alpha of all of them together is the alpha
        // of their words taken together.
        const auto any_alpha = [&](int from, int to) {
            std::uint32_t all = 0;
            for (int x = from; x < to; ++x) all |= word_of(row[x]);
            return pixel_of(all).alpha != 0;
        };
        for (int column = 0; column < whole_blocks; ++column)
            blocks[column] |= any_alpha(column * side, column * side + side);
        if (whole_blocks < columns_) blocks[whole_blocks] |= any_alpha(whole_blocks * side, bitmap.width);
    }
    for (int y = 0; y < rows_; ++y)
        for (int x = 0; x < columns_; ++x)
            sum(x + 1, y + 1) =
                painted[static_cast<std::size_t>(y) * columns_ + x] + sum(x, y + 1) + sum(x + 1, y) - sum(x, y);
}

// The picture is first brought near the size at which it is shown, unless it is no larger than that already.
std::array<int, 2> warp_size(const Bitmap& source, const Transform& unit_to_pixels) {
    const double width = std::hypot(unit_to_pixels.a, unit_to_pixels.b);
    const double height = std::hypot(unit_to_pixels.c, unit_to_pixels.d);
    return {static_cast<int>(std::min<double>(std::ceil(width * 1.25), source.width)),
            static_cast<int>(std::min<double>(std::ceil(height * 1.25), source.height))};
}

struct Warp::State {
    State(const Bitmap& source, const Transform& unit_to_pixels, const Rect& area)
        : area(area), to_unit(unit_to_pixels.inverse()), width(std::hypot(unit_to_pixels.a, unit_to_pixels.b)),
          height(std::hypot(unit_to_pixels.c, unit_to_pixels.d)), small(shrunk_of(source, unit_to_pixels)),
          own_blocks(std::in_place, small ? *small : source), blocks(*own_blocks), picture(small ? *small : source) {}

    State(const Bitmap& picture, const PaintedBlocks& blocks, const Transform& unit_to_pixels, const Rect& area)
        : area(area), to_unit(unit_to_pixels.inverse()), width(std::hypot(unit_to_pixels.a, unit_to_pixels.b)),
          height(std::hypot(unit_to_pixels.c, unit_to_pixels.d)), blocks(blocks), picture(picture) {}

    static std::optional<Bitmap> shrunk_of(const Bitmap& source, const Transform& unit_to_pixels) {
        const auto [small_width, small_height] = warp_size(source, unit_to_pixels);
        if (small_width < source.width || small_height < source.height)
            return resized(source, small_width, small_height);
        return std::nullopt;
    }

    Rect area;
    Transform to_unit;
    double width;
    double height;
    std::optional<Bitmap> small;
    // Much of a large turned drawing is clear, as are the corners of its square: a run of pixels is sampled only
    // where the part of the picture under it has paint.
    std::optional<PaintedBlocks> own_blocks;
    const PaintedBlocks& blocks;
    const Bitmap& picture;
    std::optional<std::vector<std::array<int, 4>>> open;
};

Warp::Warp(const Bitmap& source, const Transform& unit_to_pixels, const Rect& area)
    : state_(std::make_unique<State>(source, unit_to_pixels, area)) {}

Warp::Warp(const Bitmap& picture, const PaintedBlocks& blocks, const Transform& unit_to_pixels, const Rect& area)
    : state_(std::make_unique<State>(picture, blocks, unit_to_pixels, area)) {}

Warp::~Warp() = default;
Warp::Warp(Warp&&) noexcept = default;

int Warp::width() const {
    return static_cast<int>(state_->area.width);
}
int Warp::height() const {
    return static_cast<int>(state_->area.height);
}

void Warp::only_in(std::vector<std::array<int, 4>> boxes) {
    state_->open = std::move(boxes);
}

namespace {

// What a warp draws its rows with.
struct Drawing {
    const Rect& area;
    const Transform& to_unit;
    // How many pixels wide and high the unit square is shown.
    double width, height;
    const PaintedBlocks& blocks;
    const Bitmap& picture;
    const std::vector<std::array<int, 4>>* open;
    Point step;
    // Samples blend with their neighbours, and the soft edge reaches a pixel beyond.
    double reach;
    Sampling widest;

    // How many pixels deep a point of the unit square lies inside the picture as shown; outside, below 0.
    double inside_of(Point at) const {
        return std::min(std::min(at.x, 1 - at.x) * width, std::min(at.y, 1 - at.y) * height);
    }

    bool painted(Point from, Point to) const {
        from = {from.x * picture.width, from.y * picture.height}, to = {to.x * picture.width, to.y * picture.height};
        return blocks.any(std::min(from.x, to.x) - reach, std::min(from.y, to.y) - reach,
                          std::max(from.x, to.x) + reach, std::max(from.y, to.y) + reach);
    }

    // Draws row `y` of the area into `out`, `columns` wide, only within the open boxes [box, band_end) if any.
    void row(int y, Pixel* out, int columns, Span* wrote, std::size_t box, std::size_t band_end) const {
        const Point start = to_unit.apply(Point{area.x + 0.5, area.y + y + 0.5});
        const auto [first_x, last_x] = span_between(start.x, step.x, -1 / width, 1 + 1 / width, columns);
        const auto [first_y, last_y] = span_between(start.y, step.y, -1 / height, 1 + 1 / height, columns);
        const int first = std::max(first_x, first_y), last = std::min(last_x, last_y);
        for (int from = first; from < last; from += run) {
            const int to = std::min(last, from + run);
            if (open) {
                while (box < band_end && (*open)[box][2] <= from) ++box;
                if (box == band_end || (*open)[box][0] >= to) continue;
            }
            const Point at = start + step * from;
            const Point end = start + step * (to - 1);
            if (!painted(at, end)) continue;
            if (wrote) wrote->first = std::min(wrote->first, from), wrote->last = std::max(wrote->last, to);
            // Being least at the picture's sides, the depth inside it is no less along a run than at its ends.
            if (inside_of(at) >= 0 && inside_of(end) >= 0)
                sample_run(picture, at, step, {out + from, out + to}, widest);
            else at_edge(at, out + from, out + to);
        }
    }

    // The soft edge lies outside the picture, so the patches of a turned drawing leave no crack.
    void at_edge(Point at, Pixel* out, Pixel* end) const {
        for (; out != end; ++out, at = at + step) {
            const double inside = inside_of(at);
            if (inside <= -1) continue;
            // Beyond the picture its edge pixels go on outwards, so the place is held to it first: a picture shown
            // almost edge on lies far across its unit square in one pixel, beyond what fixed point holds.
            Pixel sampled{};
            const Point held{std::clamp(at.x, 0.0, 1.0), std::clamp(at.y, 0.0, 1.0)};
            sample_run(picture, held, {0, 0}, {&sampled, 1}, Sampling::singly);
            const std::uint32_t colour = word_of(sampled);
            *out = pixel_of(inside >= 0 ? colour : mix(0, colour, in_256ths(static_cast<float>(inside + 1))));
        }
    }
};

} // namespace

void Warp::draw(int top, Bitmap& rows, std::vector<Span>* written) const {
    const auto& [area, to_unit, width, height, shrunk, own_blocks, blocks, picture, open] = *state_;
    const std::vector<std::array<int, 4>>* const boxes = open ? &*open : nullptr;
    const Drawing drawing{.area = area,
                          .to_unit = to_unit,
                          .width = width,
                          .height = height,
                          .blocks = blocks,
                          .picture = picture,
                          .open = boxes,
                          .step = {to_unit.a, to_unit.b},
                          .reach = 2 + std::max(picture.width / width, picture.height / height),
                          .widest = widest_sampling()};
    // The first box of the band that holds the row, or of the first band below it.
    std::size_t band = 0;
    if (written) written->assign(rows.height, {rows.width, 0});
    for (int y = 0; y < rows.height; ++y) {
        std::size_t box = 0, band_end = 0;
        if (boxes) {
            const int row = top + y;
            while (band < boxes->size() && (*boxes)[band][3] <= row) ++band;
            if (band == boxes->size() || (*boxes)[band][1] > row) continue;
            box = band_end = band;
            while (band_end < boxes->size() && (*boxes)[band_end][1] == (*boxes)[band][1]) ++band_end;
        }
        drawing.row(top + y, rows.row(y), rows.width, written ? &(*written)[y] : nullptr, box, band_end);
    }
}

} // namespace vandrel
