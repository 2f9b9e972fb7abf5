#pragma once

#include "platform/desktop/bitmap.hpp"
#include "platform/desktop/canvas.hpp"
#include "platform/desktop/plan.hpp"

#include <cstdint>
#include <vector>

namespace vandrel {

// A picture that the brush in software has made in the shape in which it is shown.
struct Sprite {
    Picture picture;
    // No two pictures made share it, so that a picture made anew in the same shape is told apart.
    std::uint64_t serial = 0;
    bool opaque = false;
    // The command's colour and opacity are already in the pixels.
    bool tinted = false;
    // Where there is anything to copy or to blend.
    std::vector<Band> bands;
    // Of a picture larger than the screen, where it was made, if not all of it: what nothing opaque covered, from its
    // corner. It is clear elsewhere.
    std::vector<SDL_Rect> made_in;
    // The pieces that it was last cut into, from its corner, and how it was laid then: laid alike, it is cut alike.
    // They are not counted in its size, which a cache holds fixed.
    struct Cut {
        int width = -1;
        int height = -1;
        Blend laid = Blend::over;
        bool whole = false;
        std::vector<Piece> pieces;
    };
    mutable Cut last_cut;

    int width() const { return picture.bitmap().width; }
    int height() const { return picture.bitmap().height; }
    std::size_t bytes() const { return picture.bitmap().bytes() + sizeof(Band) * bands.size(); }
};

// The pieces of a sprite laid so, from its corner, `width` by `height` of it: only the columns of each band that hold
// paint, less its wide clear runs, and of those the opaque ones replace what lies under them where it is laid whole.
void cut_into(const Sprite& sprite, int width, int height, Blend laid, bool whole, std::vector<Piece>& pieces);

} // namespace vandrel
