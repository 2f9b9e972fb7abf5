#pragma once

#include "platform/desktop/canvas.hpp"
#include "platform/desktop/damage.hpp"

#include <cstddef>
#include <optional>
#include <span>

namespace vandrel {

// Fills or lays a stroke's picture on the canvas, within the clip that the canvas is given.
void paint_stroke(Canvas& canvas, const Stroke& stroke);

// The night's dark and the lights on it, as the brush in software paints them: onto a band of rows of a map of the
// screen at a time, by which the screen is then multiplied, the lights lifting the dark where they lie.
class LightMap {
public:
    // The dark falls on a screen this wide: the strokes laid from here until it is lifted are laid on the map.
    void start(int width);
    void lift() { in_dark_ = false; }
    // Whether a stroke laid now is laid on the map.
    bool lighting() const { return in_dark_; }

    // Paints the dark's strokes, from its fill at `first` through its lights to the multiply by them, band by band
    // down the screen. Returns where the multiply is.
    std::size_t paint(Canvas& canvas, std::span<const Stroke> strokes, std::size_t first);

    // The band is kept while the frames have a dark, and let go of after the first that has none.
    void finish();

private:
    // A whole map, 3 MiB at 1024 by 768, made on the world map by night, raised the peak of a town after it by 1.4 MiB.
    std::optional<Picture> band_;
    bool in_dark_ = false, darkened_ = false;
};

} // namespace vandrel
