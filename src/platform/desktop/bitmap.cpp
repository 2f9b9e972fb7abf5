#include "platform/desktop/bitmap.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstring>
#include <memory>
#include <png.h>
#include <stdexcept>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vandrel {

bool Bitmap::opaque() const {
    return std::ranges::all_of(pixels, [](Pixel pixel) { return pixel.alpha == 255; });
}

// Each colour times its alpha, in 255ths exactly rounded.
void premultiply(std::span<Pixel> pixels) {
    Pixel* pixel = pixels.data();
    Pixel* const end = pixel + pixels.size();
#if defined(__SSE2__)
    // Four pixels fill a load, and a pixel's alpha is the top byte of its word.
    static_assert(sizeof(Pixel) == 4 && std::endian::native == std::endian::little && offsetof(Pixel, alpha) == 3);
    // Four at a time, with (s + s / 256) / 256 for (c a + 127) / 255, where s = c a + 128: exact for every colour c
    // and alpha a. Most pixels of most pictures are opaque and stay as they are.
    const __m128i zero = _mm_setzero_si128(), alphas = _mm_set1_epi32(static_cast<int>(0xff000000u));
    const __m128i rounding = _mm_set1_epi16(128);
    const auto weigh = [&](__m128i two) {
        // Each pixel's alpha in all four of its channels, and 255 in the alpha's own, which stays.
        const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(two, 0xff), 0xff);
        const __m128i by = _mm_or_si128(alpha, _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0));
        const __m128i sum = _mm_add_epi16(_mm_mullo_epi16(two, by), rounding);
        return _mm_srli_epi16(_mm_add_epi16(sum, _mm_srli_epi16(sum, 8)), 8);
    };
    for (; end - pixel >= 4; pixel += 4) {
        auto* const at = reinterpret_cast<__m128i*>(pixel);
        const __m128i four = _mm_loadu_si128(at);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(four, alphas), alphas)) == 0xffff) continue;
        const __m128i weighed =
            _mm_packus_epi16(weigh(_mm_unpacklo_epi8(four, zero)), weigh(_mm_unpackhi_epi8(four, zero)));
        _mm_storeu_si128(at, weighed);
    }
#endif
    for (; pixel != end; ++pixel) {
        if (pixel->alpha == 255) continue;
        const auto weigh = [&](int colour) { return static_cast<std::uint8_t>((colour * pixel->alpha + 127) / 255); };
        *pixel = {weigh(pixel->blue), weigh(pixel->green), weigh(pixel->red), pixel->alpha};
    }
}

// Read straight into the bitmap, so that a large picture is never held twice while it is read.
Bitmap load_png(const std::filesystem::path& file, const std::function<void(std::size_t)>& before_reading) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // libpng lets go of the file itself when it fails, but not when making the bitmap does.
    const std::unique_ptr<png_image, decltype(&png_image_free)> reading(&image, png_image_free);
    const auto fail = [&] { return std::runtime_error("cannot read " + file.string() + ": " + image.message); };
    if (!png_image_begin_read_from_file(&image, file.c_str())) throw fail();
    image.format = PNG_FORMAT_BGRA;
    if (before_reading) before_reading(sizeof(Pixel) * image.width * image.height);
    Bitmap bitmap(static_cast<int>(image.width), static_cast<int>(image.height));
    if (!png_image_finish_read(&image, nullptr, bitmap.pixels.data(), 0, nullptr)) throw fail();
    premultiply(bitmap.pixels);
    return bitmap;
}

namespace {

// Narrower opaque runs are blended with the rest: a copy of its own costs more than it saves.
constexpr int narrowest_solid = 12;
// Clear pixels are passed over this many at a time: the alpha of all of them together is that of their words taken
// together.
constexpr int clear_run = 8;

bool all_clear(const Pixel* from) {
    std::uint32_t all = 0;
    for (int x = 0; x < clear_run; ++x) all |= std::bit_cast<std::uint32_t>(from[x]);
    return std::bit_cast<Pixel>(all).alpha == 0;
}

// The widest runs, at most as many as `into` holds, left to right; tells how many.
template <std::size_t most>
int widest(std::vector<Band::Run>& runs, std::array<Band::Run, most>& into) {
    const auto wider = [](const Band::Run& one, const Band::Run& other) {
        return one.last - one.first > other.last - other.first;
    };
    std::stable_sort(runs.begin(), runs.end(), wider);
    runs.resize(std::min(runs.size(), most));
    std::sort(runs.begin(), runs.end());
    std::copy(runs.begin(), runs.end(), into.begin());
    return static_cast<int>(runs.size());
}

// Of the row's columns within [left, right), those from its first to its last that hold paint.
Span painted_in(const Pixel* row, int left, int right) {
    while (right - left >= clear_run && all_clear(row + left)) left += clear_run;
    while (left < right && row[left].alpha == 0) ++left;
    while (right - left >= clear_run && all_clear(row + right - clear_run)) right -= clear_run;
    while (right > left && row[right - 1].alpha == 0) --right;
    return {left, right};
}

// Takes a row's pixels into each column's, in [left, right).
void take_in(std::uint32_t* painted, const Pixel* row, int left, int right) {
    int x = left;
#if defined(__SSE2__)
    for (; x + 4 <= right; x += 4) {
        auto* const into = reinterpret_cast<__m128i*>(painted + x);
        const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
        _mm_storeu_si128(into, _mm_or_si128(_mm_loadu_si128(into), four));
    }
#endif
    for (; x < right; ++x) painted[x] |= std::bit_cast<std::uint32_t>(row[x]);
}

// Finds the bands of a bitmap, one after another.
class BandFinder {
public:
    BandFinder(const Bitmap& bitmap, std::span<const Span> within)
        : bitmap_(bitmap), within_(within), solid_(static_cast<std::size_t>(bitmap.width)),
          painted_(static_cast<std::size_t>(bitmap.width)) {}

    Band band_at(int top) {
        Band band{bitmap_.width, 0};
        any_solid_ = true, low_ = 0, high_ = bitmap_.width;
        for (int y = top; y < std::min(top + band_rows, bitmap_.height); ++y) take_row(band, y, y == top);
        if (band.first >= band.last) return {};
        band.solids = solid_runs(band);
        band.clears = clear_runs(band);
        // Only the band's own columns were taken in, so only they are cleared for the next band.
        std::fill(painted_.begin() + band.first, painted_.begin() + band.last, 0);
        return band;
    }

private:
    // A column is solid where every row of the band is opaque. Once a row is clear, none is, and only where paint lies
    // is left to find. Outside [low, high), no column is solid; inside, `solid` tells.
    void take_row(Band& band, int y, bool first) {
        const Pixel* row = bitmap_.row(y);
        auto [left, right] = y < std::ssize(within_) ? within_[y] : Span{0, bitmap_.width};
        left = std::clamp(left, 0, bitmap_.width), right = std::clamp(right, left, bitmap_.width);
        const Span painted = painted_in(row, left, right);
        left = painted.first, right = painted.last;
        if (left < right) band.first = std::min(band.first, left), band.last = std::max(band.last, right);
        else any_solid_ = false;
        take_in(painted_.data(), row, left, right);
        if (any_solid_) keep_solid(solid_.data(), row, first, std::max(low_, left), std::min(high_, right));
    }

    // Narrows [low, high) to the columns that every row so far holds opaque, with the row's own. Worked on in locals:
    // a store of a byte may change anything as far as the compiler knows, and members would be read again after each.
    void keep_solid(char* solid, const Pixel* row, bool first, int low, int high) {
        if (first)
            for (int x = low; x < high; ++x) solid[x] = row[x].alpha == 255;
        else
            for (int x = low; x < high; ++x) solid[x] &= row[x].alpha == 255;
        while (low < high && !solid[low]) ++low;
        while (high > low && !solid[high - 1]) --high;
        low_ = low, high_ = high;
    }

    int solid_runs(Band& band) {
        runs_.clear();
        for (int x = low_; any_solid_ && x < high_;) {
            const auto begin = solid_.begin();
            const int start = static_cast<int>(std::find(begin + x, begin + high_, 1) - begin);
            const int end = static_cast<int>(std::find(begin + start, begin + high_, 0) - begin);
            if (end - start >= narrowest_solid) runs_.push_back({start, end});
            x = end;
        }
        return widest(runs_, band.solid);
    }

    int clear_runs(Band& band) {
        runs_.clear();
        const auto any = [](std::uint32_t pixels) { return std::bit_cast<Pixel>(pixels).alpha != 0; };
        const auto from = painted_.begin() + band.first, to = painted_.begin() + band.last;
        for (auto x = from; x != to;) {
            const auto start = std::find_if_not(x, to, any), end = std::find_if(start, to, any);
            if (end - start >= Band::narrowest_clear)
                runs_.push_back({static_cast<int>(start - painted_.begin()), static_cast<int>(end - painted_.begin())});
            x = end;
        }
        return widest(runs_, band.clear);
    }

    const Bitmap& bitmap_;
    std::span<const Span> within_;
    std::vector<char> solid_;
    // Each column's pixels in the band taken together, whose alpha is that of any of them.
    std::vector<std::uint32_t> painted_;
    std::vector<Band::Run> runs_;
    bool any_solid_ = true;
    int low_ = 0, high_ = 0;
};

} // namespace

std::vector<Band> bands_of(const Bitmap& bitmap, std::span<const Span> within) {
    std::vector<Band> bands;
    BandFinder finder(bitmap, within);
    for (int top = 0; top < bitmap.height; top += band_rows) bands.push_back(finder.band_at(top));
    return bands;
}

} // namespace vandrel
