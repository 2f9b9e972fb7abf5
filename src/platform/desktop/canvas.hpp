#pragma once

#include "engine/geometry.hpp"
#include "platform/desktop/bitmap.hpp"
#include "platform/desktop/plan.hpp"
#include "platform/desktop/sdl.hpp"

#include <algorithm>
#include <optional>
#include <pixman.h>
#include <span>
#include <vector>

namespace vandrel {

using Image = Owned<pixman_image_t, pixman_image_unref>;

// A bitmap as pixman composites it, with its pixels where the bitmap keeps them.
class Picture {
public:
    explicit Picture(Bitmap bitmap);

    const Bitmap& bitmap() const { return bitmap_; }
    // Its pixels may be changed, not their number.
    Bitmap& bitmap() { return bitmap_; }
    // Takes the pixels back, and leaves the picture empty.
    Bitmap release();
    pixman_image_t* image() const { return image_.get(); }

private:
    Bitmap bitmap_;
    Image image_;
};

// Every pixel multiplied by a colour and its opacity, as a picture laid with that tint is.
Bitmap tinted(Bitmap bitmap, Color tint);

// Paints in software, through pixman, onto a surface of 32-bit words laid out as 0xXXRRGGBB, whose top byte is never
// shown.
class Canvas {
public:
    // Throws unless the surface's pixels are laid out so.
    explicit Canvas(SDL_Surface& surface);

    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Nothing is painted outside the area from here on, nor outside the surface.
    void clip_to(const SDL_Rect& area);

    // Nothing is painted outside these areas, which may overlap, for as long as the canvas lasts.
    void paint_only(std::span<const SDL_Rect> areas);

    // A colour given with its opacity, as it is: replacing, the opacity is left out.
    void fill(std::span<const SDL_Rect> areas, Color color, Blend blend);

    // Lays pieces of a picture with its colours and opacity multiplied by the tint's. A picture that replaces what
    // lies under it is not faded.
    void lay(const Picture& picture, std::span<const Piece> pieces, Color tint);

    // What is filled and laid from here on goes onto a band of rows of a map of the surface, from row `top` of it, as
    // wide as the surface, or onto the surface. Only what lies in the band may be painted then.
    void paint_on(const Picture* band, int top = 0);
    // Multiplies the surface's colours in the areas by those of a band of its map, from row `top`, as the night's dark
    // does.
    void multiply(const Picture& band, int top, std::span<const SDL_Rect> areas);

    int width() const { return pixman_image_get_width(surface_.get()); }
    int height() const { return pixman_image_get_height(surface_.get()); }

    static bool paints_on(const SDL_Surface& surface);

private:
    // Calls `part` with each rectangle of the area that may be painted: inside the clip, and inside the areas painted
    // only, if any.
    template <class Part>
    void each_part(const SDL_Rect& area, Part part) const;
    // Lays a part of a picture tinted through the mask, over what lies under it, from (left, top) of the picture.
    void lay_coloured(const Picture& picture, pixman_image_t* mask, int left, int top, const SDL_Rect& shown);

    Image surface_;
    // What is painted on: the surface, or a band of rows of a map of it, from row `target_top_`.
    pixman_image_t* target_;
    int target_top_ = 0;
    SDL_Rect clip_;
    // The areas painted only, as a region's boxes: in bands from the top, each band left to right.
    std::vector<pixman_box32_t> only_;
    bool limited_ = false;
    // What a fill lays, gathered.
    std::vector<pixman_box32_t> boxes_;
    // Rows of a picture tinted before they are laid over what lies under them.
    std::optional<Picture> rows_;
};

} // namespace vandrel
