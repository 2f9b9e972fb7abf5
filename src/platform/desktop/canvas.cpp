#include "platform/desktop/canvas.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vandrel {

namespace {

using Mode = Canvas::Mode;
// A pixel as one word, which may be read where pixels were written as four bytes.
using Word = std::uint32_t __attribute__((may_alias));
// What each channel of a picture is multiplied by, in 255ths, blue first.
using Factors = std::array<std::uint32_t, 4>;

// Exactly rounded for anything up to 255 * 255.
std::uint32_t by_255(std::uint32_t value) {
    value += 128;
    return (value + (value >> 8)) >> 8;
}

std::uint32_t channel(std::uint32_t word, int index) {
    return (word >> (8 * index)) & 0xff;
}

std::uint32_t scaled(std::uint32_t word, const Factors& factors) {
    std::uint32_t result = 0;
    for (int index = 0; index < 4; ++index) result |= by_255(channel(word, index) * factors[index]) << (8 * index);
    return result;
}

// What lies under a source keeps what the source's alpha leaves of it. The sum is held to 255 for a colour that is
// not quite multiplied by its alpha.
std::uint32_t laid_over(std::uint32_t source, std::uint32_t under, Mode mode) {
    const std::uint32_t rest = mode == Mode::add ? 255 : 255 - (source >> 24);
    std::uint32_t result = 0;
    for (int index = 0; index < 4; ++index) {
        const std::uint32_t sum = channel(source, index) + by_255(channel(under, index) * rest);
        result |= std::min<std::uint32_t>(sum, 255) << (8 * index);
    }
    return result;
}

#if defined(__SSE2__)

__m128i by_255(__m128i values) {
    values = _mm_add_epi16(values, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(values, _mm_srli_epi16(values, 8)), 8);
}

// Two pixels of four channels each in sixteen bits, their alpha in every channel.
__m128i alphas_of(__m128i two) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(two, 0xff), 0xff);
}

__m128i scaled(__m128i four, __m128i factors) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i low = by_255(_mm_mullo_epi16(_mm_unpacklo_epi8(four, zero), factors));
    const __m128i high = by_255(_mm_mullo_epi16(_mm_unpackhi_epi8(four, zero), factors));
    return _mm_packus_epi16(low, high);
}

// Four pixels laid over four, in blend mode.
__m128i blended(__m128i source, __m128i under) {
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255);
    const __m128i low = _mm_unpacklo_epi8(source, zero), high = _mm_unpackhi_epi8(source, zero);
    const __m128i under_low = _mm_unpacklo_epi8(under, zero), under_high = _mm_unpackhi_epi8(under, zero);
    const __m128i kept_low = by_255(_mm_mullo_epi16(under_low, _mm_sub_epi16(full, alphas_of(low))));
    const __m128i kept_high = by_255(_mm_mullo_epi16(under_high, _mm_sub_epi16(full, alphas_of(high))));
    return _mm_adds_epu8(source, _mm_packus_epi16(kept_low, kept_high));
}

__m128i factors_of(const Factors& factors) {
    const auto lane = [&](int index) { return static_cast<short>(factors[index]); };
    return _mm_setr_epi16(lane(0), lane(1), lane(2), lane(3), lane(0), lane(1), lane(2), lane(3));
}

#endif

// A row of a picture laid on a row of the surface. `tinted` tells whether the factors are other than 255.
void copy_row(const Word* from, Word* to, int count, Mode mode, bool tinted, const Factors& factors) {
    if (mode == Mode::cover && !tinted) {
        std::memcpy(to, from, static_cast<std::size_t>(count) * sizeof *to);
        return;
    }
    int x = 0;
#if defined(__SSE2__)
    const __m128i wide_factors = factors_of(factors);
    const __m128i alpha_bytes = _mm_set1_epi32(static_cast<int>(0xff000000));
    for (; x + 4 <= count; x += 4) {
        __m128i source = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x));
        if (tinted) source = scaled(source, wide_factors);
        auto* out = reinterpret_cast<__m128i*>(to + x);
        if (mode == Mode::cover) {
            _mm_storeu_si128(out, source);
            continue;
        }
        // Most of a drawing is clear or opaque.
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(source, _mm_setzero_si128())) == 0xffff) continue;
        if (mode == Mode::blend &&
            _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(source, alpha_bytes), alpha_bytes)) == 0xffff) {
            _mm_storeu_si128(out, source);
            continue;
        }
        const __m128i under = _mm_loadu_si128(out);
        _mm_storeu_si128(out, mode == Mode::add ? _mm_adds_epu8(source, under) : blended(source, under));
    }
#endif
    for (; x < count; ++x) {
        const std::uint32_t source = tinted ? scaled(from[x], factors) : from[x];
        if (mode == Mode::cover) to[x] = source;
        else if (source != 0) to[x] = laid_over(source, to[x], mode);
    }
}

void fill_row(Word* to, int count, std::uint32_t colour, Mode mode) {
    if (mode == Mode::cover) {
        std::fill_n(to, count, colour);
        return;
    }
    int x = 0;
#if defined(__SSE2__)
    const __m128i source = _mm_set1_epi32(static_cast<int>(colour));
    for (; x + 4 <= count; x += 4) {
        auto* out = reinterpret_cast<__m128i*>(to + x);
        const __m128i under = _mm_loadu_si128(out);
        _mm_storeu_si128(out, mode == Mode::add ? _mm_adds_epu8(source, under) : blended(source, under));
    }
#endif
    for (; x < count; ++x) to[x] = laid_over(colour, to[x], mode);
}

std::uint32_t word_of(Color color) {
    return std::bit_cast<std::uint32_t>(Pixel{color.blue, color.green, color.red, color.alpha});
}

} // namespace

bool Canvas::paints_on(const SDL_Surface& surface) {
    const SDL_PixelFormat& format = *surface.format;
    return format.BytesPerPixel == 4 && format.Rmask == 0xff0000 && format.Gmask == 0xff00 && format.Bmask == 0xff &&
           !SDL_MUSTLOCK(&surface);
}

Canvas::Canvas(SDL_Surface& surface) : surface_(&surface), clip_{0, 0, surface.w, surface.h} {
    if (!paints_on(surface))
        throw std::runtime_error(std::string("cannot paint on pixels laid out as ") +
                                 SDL_GetPixelFormatName(surface.format->format));
}

void Canvas::clip_to(const SDL_Rect& area) {
    const SDL_Rect whole{0, 0, surface_->w, surface_->h};
    if (!SDL_IntersectRect(&area, &whole, &clip_)) clip_ = {};
}

std::uint32_t* Canvas::row(int y) const {
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface_->pixels) +
                                            static_cast<std::ptrdiff_t>(y) * surface_->pitch);
}

void Canvas::fill(const SDL_Rect& area, Color color, Mode mode) {
    SDL_Rect shown{};
    if (!SDL_IntersectRect(&area, &clip_, &shown)) return;
    const Factors opacity{color.alpha, color.alpha, color.alpha, 255};
    const std::uint32_t colour = mode == Mode::cover ? word_of(color) : scaled(word_of(color), opacity);
    for (int y = shown.y; y < shown.y + shown.h; ++y) fill_row(row(y) + shown.x, shown.w, colour, mode);
}

void Canvas::copy(const Bitmap& picture, const SDL_Rect& from, const SDL_Rect& to, Color tint, Mode mode) {
    // Where the rectangles, the picture and the clip all overlap, on the surface.
    const SDL_Rect source{to.x, to.y, from.w, from.h};
    const SDL_Rect all_of_it{to.x - from.x, to.y - from.y, picture.width, picture.height};
    SDL_Rect shown = to;
    for (const SDL_Rect* within : std::array<const SDL_Rect*, 3>{&source, &all_of_it, &clip_})
        if (!SDL_IntersectRect(&shown, within, &shown)) return;
    // Laid over what is under it, a picture is faded by the tint's alpha; covering it, it is not.
    const std::uint32_t fade = mode == Mode::cover ? 255 : tint.alpha;
    const Factors factors{by_255(tint.blue * fade), by_255(tint.green * fade), by_255(tint.red * fade), fade};
    const bool tinted = factors != Factors{255, 255, 255, 255};
    const int left = from.x + shown.x - to.x, top = from.y + shown.y - to.y;
    for (int y = 0; y < shown.h; ++y) {
        const auto* line = reinterpret_cast<const Word*>(picture.row(top + y) + left);
        copy_row(line, row(shown.y + y) + shown.x, shown.w, mode, tinted, factors);
    }
}

} // namespace vandrel
