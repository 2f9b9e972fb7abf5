/*
 * Paints the night's dark and its lights into a band of 64 rows, multiplies the screen by it, and
 * reuses the band for the rows below.
 */
#include "platform/desktop/light_map.hpp"

#include "platform/desktop/sprite.hpp"

#include <algorithm>
#include <utility>

namespace vandrel {

namespace {

// The rows of the night's dark that are lit at once before the screen is multiplied by them.
constexpr int light_rows = 64;

} // namespace

void paint_stroke(Canvas& canvas, const Stroke& stroke) {
    if (stroke.sprite) canvas.lay(stroke.sprite->picture, stroke.pieces, stroke.color);
    else canvas.fill(stroke.areas, stroke.color, stroke.blend);
}

void LightMap::start(int width) {
    if (!band_ || band_->bitmap().width != width) band_.emplace(Bitmap(width, light_rows));
    darkened_ = in_dark_ = true;
}

std::size_t LightMap::paint(Canvas& canvas, std::span<const Stroke> strokes, std::size_t first) {
    // The dark's fill must be flagged as light too, and an unflagged stroke, the multiply, must
    // follow, as nothing else ends the loop.
    std::size_t multiply = first;
    while (strokes[multiply].light) ++multiply;
    const int width = canvas.width(), height = canvas.height();
    // The last band may be shorter: 100 rows are painted as 64 and 36.
    for (int top = 0; top < height; top += light_rows) {
        const SDL_Rect band{0, top, width, std::min(light_rows, height - top)};
        for (std::size_t at = first; at < multiply; ++at) {
            canvas.clip_to(common(strokes[at].clip, band));
            canvas.paint_on(&*band_, top);
            paint_stroke(canvas, strokes[at]);
        }
        canvas.clip_to(band);
        canvas.paint_on(nullptr);
        canvas.multiply(*band_, top, strokes[multiply].areas);
    }
    return multiply;
}

void LightMap::finish() {
    // Clears the mark that the start of a dark sets, so a second call without a new dark drops the
    // band.
    if (!std::exchange(darkened_, false)) band_.reset();
}

} // namespace vandrel
