#pragma once

#include "engine/geometry.hpp"
#include "platform/desktop/bitmap.hpp"
#include "platform/desktop/sdl.hpp"

#include <algorithm>
#include <optional>
#include <pixman.h>
#include <span>
#include <vector>

namespace vandrel {

// How paint meets what lies under it. Colours are multiplied by their alpha.
enum class Blend {
    // The paint takes the place of what lay there.
    replace,
    // What lies under keeps what the paint's alpha leaves of it.
    over,
    // The colours are added, as light is.
    add,
};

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

// Where two rectangles overlap, if they do; otherwise an empty rectangle.
inline SDL_Rect common(const SDL_Rect& one, const SDL_Rect& other) {
    const int left = std::max(one.x, other.x), right = std::min(one.x + one.w, other.x + other.w);
    const int top = std::max(one.y, other.y), bottom = std::min(one.y + one.h, other.y + other.h);
    if (one.w <= 0 || one.h <= 0 || other.w <= 0 || other.h <= 0 || left >= right || top >= bottom) return {};
    return {left, top, right - left, bottom - top};
}

// Every pixel multiplied by a colour and its opacity, as a picture laid with that tint is.
Bitmap tinted(Bitmap bitmap, Color tint);

// A rectangle of a picture laid unchanged in size on the screen.
struct Piece {
    SDL_Rect from;
    SDL_Rect to;
    Blend blend;
};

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

    int width() const { return pixman_image_get_width(surface_.get()); }
    int height() const { return pixman_image_get_height(surface_.get()); }

    static bool paints_on(const SDL_Surface& surface);

private:
    // Calls `part` with each rectangle of the area that may be painted: inside the clip, and inside the areas painted
    // only, if any.
    template <class Part>
    void each_part(const SDL_Rect& area, Part part) const;

    Image surface_;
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
