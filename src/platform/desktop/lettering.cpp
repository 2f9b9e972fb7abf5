/*
 * Renders a line of text into a bitmap through SDL_ttf. The draw step picks a font size, measures
 * the line, then stamps the outline and the letters over it from the same pen position. The box
 * and the bitmap take their margins from the same shares, so that one covers the other at any
 * scale. Fonts are opened on first use and kept by size and outline.
 */
#include "platform/desktop/lettering.hpp"

#include "platform/desktop/sdl.hpp"

#include <algorithm>

namespace vandrel {

namespace {

// In shares of the font's size.
constexpr double room_above = 1.1;
constexpr double room_below = 0.4;
constexpr double room_beside = 0.2;

constexpr int smallest_font = 40;
constexpr int largest_font = 320;

// Paints the text on the bitmap with its pen starting at x on the baseline.
void stamp(Bitmap& bitmap, TTF_Font* font, const std::string& text, Color colour, int x, int baseline) {
    // Shaded text is an 8-bit surface whose bytes run from 0 for the ground to 255 for full ink,
    // so each is read as coverage.
    const Surface cover{TTF_RenderUTF8_Shaded(font, text.c_str(), {255, 255, 255, 255}, {0, 0, 0, 255})};
    if (!cover) return; // a line without width
    const int left = x - TTF_GetFontOutline(font);
    const int top = baseline - TTF_FontAscent(font) + TTF_GetFontOutline(font); // the ascent counts it twice
    for (int y = std::max(top, 0); y < std::min(top + cover->h, bitmap.height); ++y) {
        const auto* shares = static_cast<const std::uint8_t*>(cover->pixels) + (y - top) * cover->pitch;
        for (int column = std::max(left, 0); column < std::min(left + cover->w, bitmap.width); ++column) {
            const int share = shares[column - left];
            if (share == 0) continue;
            const auto mix = [&](int under, int over) {
                // Adding 127 rounds to the nearest: 200 over 100 at a share of 51 gives 30727 /
                // 255 = 120. Alpha is mixed toward 255 in the same way, so on an empty pixel it
                // equals the share.
                return static_cast<std::uint8_t>((over * share + under * (255 - share) + 127) / 255);
            };
            Pixel& pixel = bitmap.row(y)[column];
            pixel = {mix(pixel.blue, colour.blue), mix(pixel.green, colour.green), mix(pixel.red, colour.red),
                     mix(pixel.alpha, 255)};
        }
    }
}

} // namespace

Lettering::Lettering(std::filesystem::path font_file) : font_file_(std::move(font_file)) {
    if (TTF_Init() != 0) throw_sdl_error("start the font library");
}

Lettering::~Lettering() {
    // Fonts must be closed before the library shuts down, and the members would be destroyed only
    // after this body.
    fonts_.clear();
    TTF_Quit();
}

Rect Lettering::box_of(const DrawCommand& line) {
    const double size = line.box.height;
    return {line.box.x - room_beside * size, line.box.y - room_above * size, line.box.width + 2 * room_beside * size,
            (room_above + room_below) * size};
}

Bitmap Lettering::draw(const DrawCommand& line, double shown_size) {
    // Sizes double from 40 to 320, so few fonts are ever opened. Text shown at 30 needs 45 and
    // gets 80; at 300 it would need 450 and gets 320.
    int size = smallest_font;
    while (size < 1.5 * shown_size && size < largest_font) size *= 2;
    const auto pixels = [&](double share) { return static_cast<int>(share * size + 0.5); };

    int width = 0;
    // The width is measured without the outline, which has to fit in the margins: at size 80 it is
    // 8 pixels wide, and the margin beside the line is 16.
    TTF_SizeUTF8(font(size, 0), line.text.c_str(), &width, nullptr);
    Bitmap bitmap(width + 2 * pixels(room_beside), pixels(room_above + room_below));
    if (line.outline)
        stamp(bitmap, font(size, size / 10), line.text, *line.outline, pixels(room_beside), pixels(room_above));
    stamp(bitmap, font(size, 0), line.text, line.color, pixels(room_beside), pixels(room_above));
    return bitmap;
}

TTF_Font* Lettering::font(int size, int outline) {
    // The outline is a setting of the open font, so each width of it has a font of its own.
    auto& font = fonts_[{size, outline}];
    if (!font) {
        font.reset(checked(TTF_OpenFont(font_file_.c_str(), size), "read " + font_file_.string()));
        TTF_SetFontHinting(font.get(), TTF_HINTING_NONE);
        TTF_SetFontKerning(font.get(), 0);
        TTF_SetFontOutline(font.get(), outline);
    }
    return font.get();
}

} // namespace vandrel
