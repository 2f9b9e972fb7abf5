#include "platform/desktop/resample.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <memory>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vandrel {

namespace {

// A pixel's four channels, worked on at once.
using Channels = float __attribute__((vector_size(16)));
using WholeChannels = std::int32_t __attribute__((vector_size(16)));

Channels unpack(Pixel pixel) {
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i bytes = _mm_cvtsi32_si128(std::bit_cast<int>(pixel));
    return _mm_cvtepi32_ps(_mm_unpacklo_epi16(_mm_unpacklo_epi8(bytes, zero), zero));
#else
    return __builtin_convertvector((WholeChannels{pixel.blue, pixel.green, pixel.red, pixel.alpha}), Channels);
#endif
}

// Each channel rounded, and kept to its lowest byte.
Pixel pack(Channels channels) {
#if defined(__SSE2__)
    const __m128i whole = _mm_and_si128(_mm_cvttps_epi32(channels + 0.5f), _mm_set1_epi32(0xff));
    const __m128i pairs = _mm_packs_epi32(whole, whole);
    return std::bit_cast<Pixel>(_mm_cvtsi128_si32(_mm_packus_epi16(pairs, pairs)));
#else
    const auto whole = __builtin_convertvector(channels + 0.5f, WholeChannels);
    const auto byte = [&](int index) { return static_cast<std::uint8_t>(whole[index]); };
    return {byte(0), byte(1), byte(2), byte(3)};
#endif
}

// Adds each pixel's channels times a share to the sums under it.
void add_row(const Pixel* from, const Pixel* end, Channels* sums, float share) {
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; end - from >= 4; from += 4, sums += 4) {
        const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        const __m128i low = _mm_unpacklo_epi8(four, zero), high = _mm_unpackhi_epi8(four, zero);
        sums[0] += _mm_cvtepi32_ps(_mm_unpacklo_epi16(low, zero)) * share;
        sums[1] += _mm_cvtepi32_ps(_mm_unpackhi_epi16(low, zero)) * share;
        sums[2] += _mm_cvtepi32_ps(_mm_unpacklo_epi16(high, zero)) * share;
        sums[3] += _mm_cvtepi32_ps(_mm_unpackhi_epi16(high, zero)) * share;
    }
#endif
    for (; from < end; ++from, ++sums) *sums += unpack(*from) * share;
}

// For each new pixel along one axis, the old ones under it and their shares, end to end. When enlarging, the window
// stays one old pixel wide, which blends neighbours.
struct Taps {
    // Where each new pixel's taps start; the last marks their end.
    std::vector<int> starts{0};
    std::vector<int> sources;
    std::vector<float> shares;
    // Of each new pixel, the least and the most old one under it.
    std::vector<std::pair<int, int>> reach;

    Taps(int old_size, double new_size) {
        const double step = old_size / std::abs(new_size);
        const double window = std::min<double>(std::max(step, 1.0), old_size);
        const auto count = static_cast<std::size_t>(std::ceil(std::abs(new_size)));
        for (std::size_t index = 0; index < count; ++index) {
            const double from = std::clamp((index + 0.5) * step - window / 2, 0.0, old_size - 1.0);
            const double to = std::min<double>(from + window, old_size);
            for (int source = static_cast<int>(from); source < to; ++source) {
                const double share = (std::min(to, source + 1.0) - std::max<double>(from, source)) / (to - from);
                sources.push_back(new_size < 0 ? old_size - 1 - source : source);
                shares.push_back(static_cast<float>(share));
            }
            const int first = starts.back(), last = static_cast<int>(sources.size());
            reach.push_back(first == last ? std::pair{0, -1}
                                          : std::pair<int, int>(std::minmax(sources[first], sources[last - 1])));
            starts.push_back(last);
        }
    }

    int size() const { return static_cast<int>(reach.size()); }
};

// A pixel as one word, whose bytes 0 and 2 are worked on as one pair and bytes 1 and 3 as another. All four channels
// are worked on alike, so which byte holds which channel makes no difference.
std::uint32_t word_of(Pixel pixel) {
    return std::bit_cast<std::uint32_t>(pixel);
}

Pixel pixel_of(std::uint32_t word) {
    return std::bit_cast<Pixel>(word);
}

// From a to b by a share in 256ths, for the four channels at once. No channel spills into the next.
std::uint32_t mix(std::uint32_t a, std::uint32_t b, std::uint32_t share) {
    constexpr std::uint32_t pairs = 0x00ff00ff, half = 0x00800080;
    const std::uint32_t rest = 256 - share;
    const std::uint32_t even = (((a & pairs) * rest + (b & pairs) * share + half) >> 8) & pairs;
    const std::uint32_t odd = (((a >> 8) & pairs) * rest + ((b >> 8) & pairs) * share + half) & ~pairs;
    return even | odd;
}

std::uint32_t in_256ths(float share) {
    return static_cast<std::uint32_t>(share * 256 + 0.5f);
}

// A pixel's channels a quarter of a word apart, so that all four are mixed by one multiplication.
std::uint64_t spread(std::uint32_t word) {
    return (word & 0x00ff00ff) | (static_cast<std::uint64_t>(word & 0xff00ff00) << 24);
}

std::uint32_t gathered(std::uint64_t channels) {
    return static_cast<std::uint32_t>(channels & 0x00ff00ff) |
           static_cast<std::uint32_t>((channels >> 24) & 0xff00ff00);
}

// What `mix` does, on spread pixels.
std::uint64_t mix_spread(std::uint64_t a, std::uint64_t b, std::uint64_t share) {
    return ((a * (256 - share) + b * share + 0x0080008000800080) >> 8) & 0x00ff00ff00ff00ff;
}

#if defined(__SSE2__)
// From a to b by shares in 256ths, eight channels at once.
__m128i mix_eight(__m128i a, __m128i b, __m128i share) {
    const __m128i whole = _mm_set1_epi16(256), half = _mm_set1_epi16(128);
    const __m128i sum = _mm_add_epi16(_mm_mullo_epi16(a, _mm_sub_epi16(whole, share)), _mm_mullo_epi16(b, share));
    return _mm_srli_epi16(_mm_add_epi16(sum, half), 8);
}

// Each of four places' share of its next pixel, in 256ths, for all four channels of two pixels at once.
void shares_of(__m128i places, __m128i& first, __m128i& second) {
    const __m128i fraction = _mm_set1_epi32(0xffff), rounding = _mm_set1_epi32(128);
    const __m128i in_256ths = _mm_srli_epi32(_mm_add_epi32(_mm_and_si128(places, fraction), rounding), 8);
    const __m128i narrow = _mm_packs_epi32(in_256ths, in_256ths);
    const __m128i doubled = _mm_unpacklo_epi16(narrow, narrow);
    first = _mm_unpacklo_epi32(doubled, doubled), second = _mm_unpackhi_epi32(doubled, doubled);
}

__m128i two_pixels_at(const Pixel* at) {
    return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(at));
}

// Two samples from the places above left of them, in a picture `columns` wide.
__m128i two_samples(const Pixel* one, const Pixel* other, int columns, __m128i across, __m128i down) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i upper = _mm_unpacklo_epi32(two_pixels_at(one), two_pixels_at(other));
    const __m128i lower = _mm_unpacklo_epi32(two_pixels_at(one + columns), two_pixels_at(other + columns));
    const __m128i top = mix_eight(_mm_unpacklo_epi8(upper, zero), _mm_unpackhi_epi8(upper, zero), across);
    const __m128i bottom = mix_eight(_mm_unpacklo_epi8(lower, zero), _mm_unpackhi_epi8(lower, zero), across);
    return mix_eight(top, bottom, down);
}

// What `sample_steps` does well inside the picture, four pixels at a time. The two neighbours of a sample in one row
// lie side by side, and are read together. It leaves the last pixels to it where the run is not of whole fours.
Pixel* sample_fours(const Bitmap& bitmap, int& x, int& y, int step_x, int step_y, Pixel* out, const Pixel* end) {
    const Pixel* pixels = bitmap.pixels.data();
    const int columns = bitmap.width;
    const __m128i along_x = _mm_setr_epi32(0, step_x, 2 * step_x, 3 * step_x);
    const __m128i along_y = _mm_setr_epi32(0, step_y, 2 * step_y, 3 * step_y);
    for (; end - out >= 4; out += 4) {
        __m128i across_01, across_23, down_01, down_23;
        shares_of(_mm_add_epi32(_mm_set1_epi32(x), along_x), across_01, across_23);
        shares_of(_mm_add_epi32(_mm_set1_epi32(y), along_y), down_01, down_23);
        std::array<const Pixel*, 4> at;
        for (const Pixel*& place : at) {
            place = pixels + static_cast<std::ptrdiff_t>(y >> 16) * columns + (x >> 16);
            x += step_x, y += step_y;
        }
        const __m128i mixed = _mm_packus_epi16(two_samples(at[0], at[1], columns, across_01, down_01),
                                               two_samples(at[2], at[3], columns, across_23, down_23));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), mixed);
    }
    return out;
}
#endif

// Samples pixels in fixed point from (x, y) on. Within the picture's edges the neighbours of each sample are all
// there, and the place needs no holding to the picture.
template <bool at_edges>
void sample_steps(const Bitmap& bitmap, int x, int y, int step_x, int step_y, Pixel* out, const Pixel* end) {
    const Pixel* pixels = bitmap.pixels.data();
    const int columns = bitmap.width, most_x = (bitmap.width - 1) << 16, most_y = (bitmap.height - 1) << 16;
    for (; out < end; ++out, x += step_x, y += step_y) {
        const int held_x = at_edges ? std::clamp(x, 0, most_x) : x, held_y = at_edges ? std::clamp(y, 0, most_y) : y;
        const Pixel* upper = pixels + static_cast<std::ptrdiff_t>(held_y >> 16) * columns + (held_x >> 16);
        const Pixel* lower = upper + (!at_edges || held_y < most_y ? columns : 0);
        const int right = !at_edges || held_x < most_x ? 1 : 0;
        // Copied, since the pixel written might be any of them for all the compiler knows.
        const std::uint32_t a = word_of(upper[0]), b = word_of(upper[right]), c = word_of(lower[0]),
                            d = word_of(lower[right]);
        if ((a | b | c | d) == 0) continue;
        const std::uint64_t across = ((held_x & 0xffff) + 128) >> 8, down = ((held_y & 0xffff) + 128) >> 8;
        const std::uint64_t top = mix_spread(spread(a), spread(b), across);
        *out = pixel_of(gathered(mix_spread(top, mix_spread(spread(c), spread(d), across), down)));
    }
}

} // namespace

Sampling widest_sampling() {
#if defined(__SSE2__)
    return Sampling::by_fours;
#else
    return Sampling::singly;
#endif
}

void sample_run(const Bitmap& bitmap, Point at, Point step, std::span<Pixel> run, Sampling sampling) {
    if (run.empty()) return;
    Pixel* out = run.data();
    const Pixel* end = out + run.size();
    constexpr double one = 1 << 16;
    // Rounded down as std::floor would, in fewer steps, the value being well within an int.
    const auto fixed = [](double value) {
        const double scaled = value * one + 0.5;
        const int whole = static_cast<int>(scaled);
        return whole - (whole > scaled);
    };
    const int x = fixed(at.x * bitmap.width - 0.5), y = fixed(at.y * bitmap.height - 0.5);
    const int step_x = fixed(step.x * bitmap.width), step_y = fixed(step.y * bitmap.height);
    // The place moves in a line, so it is furthest out at one end of the run or the other.
    const auto steps = static_cast<std::int64_t>(end - out - 1);
    const std::int64_t last_x = x + steps * step_x, last_y = y + steps * step_y;
    const std::int64_t most_x = static_cast<std::int64_t>(bitmap.width - 1) << 16;
    const std::int64_t most_y = static_cast<std::int64_t>(bitmap.height - 1) << 16;
    if (std::min<std::int64_t>(x, last_x) >= 0 && std::max<std::int64_t>(x, last_x) < most_x &&
        std::min<std::int64_t>(y, last_y) >= 0 && std::max<std::int64_t>(y, last_y) < most_y) {
        int at_x = x, at_y = y;
#if defined(__SSE2__)
        if (sampling >= Sampling::by_fours && end - out >= 4)
            out = sample_fours(bitmap, at_x, at_y, step_x, step_y, out, end);
#endif
        if (out < end) sample_steps<false>(bitmap, at_x, at_y, step_x, step_y, out, end);
        return;
    }
    sample_steps<true>(bitmap, x, y, step_x, step_y, out, end);
}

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

Bitmap resized(const Bitmap& source, double width, double height) {
    const Taps columns(source.width, width), rows(source.height, height);
    Bitmap result(columns.size(), rows.size());
    // One row of the result, summed down the old rows but not yet across; clear wherever it was not summed.
    std::vector<Channels> line(source.width);
    int summed_from = 0, summed_to = 0;
    // Where each row holds paint: a clear pixel adds nothing to the sums.
    std::vector<std::array<int, 2>> painted(static_cast<std::size_t>(source.height));
    for (int y = 0; y < source.height; ++y) {
        const Pixel* row = source.row(y);
        int left = 0, right = source.width;
        while (left < right && word_of(row[left]) == 0) ++left;
        while (right > left && word_of(row[right - 1]) == 0) --right;
        painted[y] = {left, right};
    }
    for (int y = 0; y < result.height; ++y) {
        std::fill(line.begin() + summed_from, line.begin() + summed_to, Channels{});
        int first = source.width, last = 0;
        for (int tap = rows.starts[y]; tap < rows.starts[y + 1]; ++tap) {
            const Pixel* row = source.row(rows.sources[tap]);
            const auto [left, right] = painted[rows.sources[tap]];
            const float share = rows.shares[tap];
            add_row(row + left, row + right, line.data() + left, share);
            if (left < right) first = std::min(first, left), last = std::max(last, right);
        }
        summed_from = first, summed_to = std::max(first, last);
        // A new pixel of nothing but clear ones stays clear.
        Pixel* out = result.row(y);
        for (int x = 0; x < result.width; ++x) {
            const auto [low, high] = columns.reach[x];
            if (high < first || low >= last) continue;
            Channels sum{};
            for (int tap = columns.starts[x]; tap < columns.starts[x + 1]; ++tap)
                sum += line[columns.sources[tap]] * columns.shares[tap];
            out[x] = pack(sum);
        }
    }
    return result;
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
