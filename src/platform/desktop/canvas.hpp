#pragma once

#include "engine/geometry.hpp"
#include "platform/desktop/bitmap.hpp"
#include "platform/desktop/sdl.hpp"

#include <cstdint>

namespace vandrel {

// Paints in software onto a surface of 32-bit pixels with blue in the lowest byte and red in the third, whose top
// byte is never shown, with pictures whose colours are multiplied by their alpha. It blends four pixels at a time and
// passes over clear and opaque ones, where SDL's software renderer blends one pixel at a time.
class Canvas {
public:
    enum class Mode {
        // Takes the picture's colours and leaves what lies under it out of account.
        cover,
        blend,
        // Adds the colours, as light does.
        add,
    };

    // Throws unless the surface's pixels are laid out as SDL_PIXELFORMAT_RGB888 or SDL_PIXELFORMAT_ARGB8888.
    explicit Canvas(SDL_Surface& surface);

    // Nothing is painted outside the area from here on, nor outside the surface.
    void clip_to(const SDL_Rect& area);

    // A colour given with its opacity, as it is.
    void fill(const SDL_Rect& area, Color color, Mode mode);

    // Copies the rectangle `from` of a picture onto `to`, of the same size, with its colours and opacity multiplied by
    // the tint's.
    void copy(const Bitmap& picture, const SDL_Rect& from, const SDL_Rect& to, Color tint, Mode mode);

    static bool paints_on(const SDL_Surface& surface);

private:
    std::uint32_t* row(int y) const;

    SDL_Surface* surface_;
    SDL_Rect clip_;
};

} // namespace vandrel
