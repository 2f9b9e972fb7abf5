#include "platform/desktop/sampler.hpp"
#include "platform/desktop/pixel_words.hpp"

#include <algorithm>
#include <array>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vandrel {

namespace {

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

} // namespace vandrel
