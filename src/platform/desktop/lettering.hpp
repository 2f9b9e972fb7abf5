#pragma once

#include "engine/draw_list.hpp"
#include "platform/desktop/bitmap.hpp"
#include "platform/desktop/owned.hpp"

#include <SDL_ttf.h>
#include <map>

namespace vandrel {

// Turns lines of text into bitmaps, larger than they are shown, for the painter to treat like any other picture.
class Lettering {
public:
    explicit Lettering(std::filesystem::path font_file);
    ~Lettering();

    // The bitmap of a text command whose font is shown this many pixels high. It covers `box_of(line)`.
    Bitmap draw(const DrawCommand& line, double shown_size);

    // The line with room round it for accents, tails and the outline.
    static Rect box_of(const DrawCommand& line);

private:
    TTF_Font* font(int size, int outline);

    std::filesystem::path font_file_;
    std::map<std::pair<int, int>, Owned<TTF_Font, TTF_CloseFont>> fonts_;
};

} // namespace vandrel
