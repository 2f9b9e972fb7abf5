#include "platform/desktop/bitmap.hpp"

#include <algorithm>
#include <cmath>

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

// Blends the four pixels round a place. The edge pixels go on outwards.
Channels sample(const Bitmap& bitmap, float x, float y) {
    x = std::clamp(x - 0.5f, 0.0f, bitmap.width - 1.0f);
    y = std::clamp(y - 0.5f, 0.0f, bitmap.height - 1.0f);
    const int left = static_cast<int>(x), right = std::min(left + 1, bitmap.width - 1);
    const int top = static_cast<int>(y), bottom = std::min(top + 1, bitmap.height - 1);
    const auto mix = [](Channels a, Channels b, float share) { return a + (b - a) * share; };
    const auto along = [&](const Pixel* row) { return mix(unpack(row[left]), unpack(row[right]), x - left); };
    return mix(along(bitmap.row(top)), along(bitmap.row(bottom)), y - top);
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

Bitmap warped(const Bitmap& source, const Transform& unit_to_pixels, const Rect& area) {
    const double width = std::hypot(unit_to_pixels.a, unit_to_pixels.b);
    const double height = std::hypot(unit_to_pixels.c, unit_to_pixels.d);
    const Bitmap small = resized(source, std::min<double>(std::ceil(width * 1.25), source.width),
                                 std::min<double>(std::ceil(height * 1.25), source.height));
    const Transform to_unit = unit_to_pixels.inverse();
    Bitmap result(static_cast<int>(area.width), static_cast<int>(area.height));
    for (int y = 0; y < result.height; ++y) {
        for (int x = 0; x < result.width; ++x) {
            const Point at = to_unit.apply(Point{area.x + x + 0.5, area.y + y + 0.5});
            // The soft edge lies outside the picture, so the patches of a turned drawing leave no crack.
            const double inside = std::min(std::min(at.x, 1 - at.x) * width, std::min(at.y, 1 - at.y) * height);
            if (inside <= -1) continue;
            const auto cover = static_cast<float>(std::min(inside + 1, 1.0));
            result.row(y)[x] = pack(sample(small, at.x * small.width, at.y * small.height) * cover);
        }
    }
    return result;
}

} // namespace vandrel
