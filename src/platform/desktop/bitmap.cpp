#include "platform/desktop/bitmap.hpp"

#include "platform/desktop/sdl.hpp"

#include <SDL_image.h>
#include <algorithm>
#include <array>

namespace vandrel {

Bitmap::Bitmap(SDL_Surface& straight_alpha) : Bitmap(straight_alpha.w, straight_alpha.h) {
    const Surface converted{
        checked(SDL_ConvertSurfaceFormat(&straight_alpha, SDL_PIXELFORMAT_BGRA32, 0), "convert a picture")};
    std::copy_n(static_cast<const Pixel*>(converted->pixels), pixels.size(), pixels.begin());
    for (Pixel& pixel : pixels) {
        if (pixel.alpha == 255) continue;
        const auto weigh = [&](int colour) { return static_cast<std::uint8_t>((colour * pixel.alpha + 127) / 255); };
        pixel = {weigh(pixel.blue), weigh(pixel.green), weigh(pixel.red), pixel.alpha};
    }
}

bool Bitmap::opaque() const {
    return std::ranges::all_of(pixels, [](Pixel pixel) { return pixel.alpha == 255; });
}

Bitmap load_png(const std::filesystem::path& file) {
    const Surface surface{checked(IMG_Load(file.c_str()), "read " + file.string())};
    return Bitmap(*surface);
}

void divide_by_alpha(Bitmap& bitmap) {
    // A screen-sized picture is divided every frame while it turns, so each alpha's gain is worked out once.
    static const std::array<float, 256> gains = [] {
        std::array<float, 256> each{};
        for (int alpha = 1; alpha < 256; ++alpha) each[alpha] = 255.0f / static_cast<float>(alpha);
        return each;
    }();
    for (Pixel& pixel : bitmap.pixels) {
        if (pixel.alpha == 0 || pixel.alpha == 255) continue;
        const float gain = gains[pixel.alpha];
        const auto restore = [&](int colour) {
            return static_cast<std::uint8_t>(std::min(colour * gain + 0.5f, 255.0f));
        };
        pixel = {restore(pixel.blue), restore(pixel.green), restore(pixel.red), pixel.alpha};
    }
}

} // namespace vandrel
