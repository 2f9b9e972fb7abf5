#include "platform/desktop/bitmap.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>

namespace vandrel {

namespace {

// A pixel's four channels, worked on at once.
using Channels = float __attribute__((vector_size(16)));
using WholeChannels = std::int32_t __attribute__((vector_size(16)));

Channels unpack(Pixel pixel) {
    return __builtin_convertvector((WholeChannels{pixel.blue, pixel.green, pixel.red, pixel.alpha}), Channels);
}

Pixel pack(Channels channels) {
    const auto whole = __builtin_convertvector(channels + 0.5f, WholeChannels);
    const auto byte = [&](int index) { return static_cast<std::uint8_t>(whole[index]); };
    return {byte(0), byte(1), byte(2), byte(3)};
}

struct Tap {
    int source;
    float weight;
};

// For each new pixel along one axis, the old ones under it. When enlarging, the window stays one old pixel wide,
// which blends neighbours.
std::vector<std::vector<Tap>> taps_for(int old_size, double new_size) {
    const double step = old_size / std::abs(new_size);
    const double window = std::min<double>(std::max(step, 1.0), old_size);
    std::vector<std::vector<Tap>> taps(static_cast<std::size_t>(std::ceil(std::abs(new_size))));
    for (std::size_t index = 0; index < taps.size(); ++index) {
        const double from = std::clamp((index + 0.5) * step - window / 2, 0.0, old_size - 1.0);
        const double to = std::min<double>(from + window, old_size);
        for (int source = static_cast<int>(from); source < to; ++source) {
            const double share = (std::min(to, source + 1.0) - std::max<double>(from, source)) / (to - from);
            taps[index].push_back({new_size < 0 ? old_size - 1 - source : source, static_cast<float>(share)});
        }
    }
    return taps;
}

// A pixel as one word, whose bytes 0 and 2 are worked on as one pair and bytes 1 and 3 as another.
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

// Blends the four pixels round a place. The edge pixels go on outwards.
std::uint32_t sample(const Bitmap& bitmap, float x, float y) {
    x = std::clamp(x - 0.5f, 0.0f, bitmap.width - 1.0f);
    y = std::clamp(y - 0.5f, 0.0f, bitmap.height - 1.0f);
    const int left = static_cast<int>(x), right = std::min(left + 1, bitmap.width - 1);
    const int top = static_cast<int>(y), bottom = std::min(top + 1, bitmap.height - 1);
    const std::uint32_t across = in_256ths(x - left);
    const Pixel *upper = bitmap.row(top), *lower = bitmap.row(bottom);
    const std::uint32_t corners[]{word_of(upper[left]), word_of(upper[right]), word_of(lower[left]),
                                  word_of(lower[right])};
    // Much of a turned drawing is clear.
    if ((corners[0] | corners[1] | corners[2] | corners[3]) == 0) return 0;
    return mix(mix(corners[0], corners[1], across), mix(corners[2], corners[3], across), in_256ths(y - top));
}

// The columns [first, last) of a row in which a coordinate that starts at `from` and moves by `step` a column lies
// between `low` and `high`, give or take a column.
std::pair<int, int> span_between(double from, double step, double low, double high, int columns) {
    if (step == 0) return from > low && from < high ? std::pair{0, columns} : std::pair{0, 0};
    double first = (low - from) / step, last = (high - from) / step;
    if (first > last) std::swap(first, last);
    const auto column = [&](double at) { return static_cast<int>(std::clamp(at, -1.0, columns + 1.0)); };
    return {std::max(column(std::floor(first)), 0), std::min(column(std::ceil(last)) + 1, columns)};
}

} // namespace

Bitmap tinted(Bitmap bitmap, Color tint) {
    if (tint == Color{}) return bitmap;
    const Channels factors = unpack({tint.blue, tint.green, tint.red, 255}) * (tint.alpha / 255.0f / 255.0f);
    for (Pixel& pixel : bitmap.pixels) pixel = pack(unpack(pixel) * factors);
    return bitmap;
}

Bitmap resized(const Bitmap& source, double width, double height) {
    const auto columns = taps_for(source.width, width);
    const auto rows = taps_for(source.height, height);
    Bitmap result(static_cast<int>(columns.size()), static_cast<int>(rows.size()));
    std::vector<Channels> line(source.width);
    for (int y = 0; y < result.height; ++y) {
        std::ranges::fill(line, Channels{});
        for (const Tap& tap : rows[y]) {
            const Pixel* row = source.row(tap.source);
            for (int x = 0; x < source.width; ++x) line[x] += unpack(row[x]) * tap.weight;
        }
        Pixel* out = result.row(y);
        for (const auto& taps : columns) {
            Channels sum{};
            for (const Tap& tap : taps) sum += line[tap.source] * tap.weight;
            *out++ = pack(sum);
        }
    }
    return result;
}

// The picture is first brought near the size at which it is shown, unless it is no larger than that already.
Bitmap warped(const Bitmap& source, const Transform& unit_to_pixels, const Rect& area) {
    const double width = std::hypot(unit_to_pixels.a, unit_to_pixels.b);
    const double height = std::hypot(unit_to_pixels.c, unit_to_pixels.d);
    const double small_width = std::min<double>(std::ceil(width * 1.25), source.width);
    const double small_height = std::min<double>(std::ceil(height * 1.25), source.height);
    std::optional<Bitmap> shrunk;
    if (small_width < source.width || small_height < source.height) shrunk = resized(source, small_width, small_height);
    const Bitmap& small = shrunk ? *shrunk : source;

    const Transform to_unit = unit_to_pixels.inverse();
    const Point step{to_unit.a, to_unit.b};
    Bitmap result(static_cast<int>(area.width), static_cast<int>(area.height));
    for (int y = 0; y < result.height; ++y) {
        const Point start = to_unit.apply(Point{area.x + 0.5, area.y + y + 0.5});
        const auto [first_x, last_x] = span_between(start.x, step.x, -1 / width, 1 + 1 / width, result.width);
        const auto [first_y, last_y] = span_between(start.y, step.y, -1 / height, 1 + 1 / height, result.width);
        const int first = std::max(first_x, first_y), last = std::min(last_x, last_y);
        Pixel* out = result.row(y);
        Point at = start + step * first;
        for (int x = first; x < last; ++x, at = at + step) {
            // The soft edge lies outside the picture, so the patches of a turned drawing leave no crack.
            const double inside = std::min(std::min(at.x, 1 - at.x) * width, std::min(at.y, 1 - at.y) * height);
            if (inside <= -1) continue;
            const std::uint32_t colour =
                sample(small, static_cast<float>(at.x * small.width), static_cast<float>(at.y * small.height));
            out[x] = pixel_of(inside >= 0 ? colour : mix(0, colour, in_256ths(static_cast<float>(inside + 1))));
        }
    }
    return result;
}

} // namespace vandrel
