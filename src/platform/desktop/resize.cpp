#include "platform/desktop/bitmap.hpp"
#include "platform/desktop/pixel_words.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Resizing pictures in software, each new pixel the old ones under it weighed by how much of it they cover.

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

} // namespace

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

} // namespace vandrel
