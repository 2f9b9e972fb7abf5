#pragma once

#include "engine/geometry.hpp"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vandrel {

inline constexpr int ticks_per_second = 30;
inline constexpr double stage_width = 1024;
inline constexpr double stage_height = 768;
inline constexpr double widest_view = 1366;

// The part of the stage that a window of this size is laid out for: the full height, and more at the sides when it
// is wide.
Rect frame_for(double window_width, double window_height);

// The part of the stage that a window of this size shows: its frame as large as fits, and more beyond it where the
// window's proportions differ.
Rect view_for(double window_width, double window_height);

// One thing to paint. Colours are not premultiplied.
struct DrawCommand {
    enum class Kind { image, fill, text };
    // What its paint is to the night. The dark is a colour that all the frame paints before it is multiplied by,
    // wherever no light lifts it; light is added to the dark, where it lies, from anywhere in the frame. A frame
    // without a dark shows no light.
    enum class Shine { scene, dark, light };

    Kind kind = Kind::fill;
    // What the image or fill covers. For a line of text: x to right() is its width as laid out, without kerning,
    // y is its baseline and height the font's size.
    Rect box;
    // From the box's coordinates to the stage's.
    Transform transform;
    // The fill's or text's colour, or what the image is multiplied by. Its alpha is the opacity.
    Color color;
    // Added to what lies beneath instead of covering it.
    bool glow = false;
    // Nothing is painted outside this box of the stage.
    std::optional<Rect> crop;

    // A PNG file in the baked art's folder, at two pixels a point. The name lives as long as the library.
    std::string_view image;
    std::string text;
    // Drawn round the letters, a tenth of the font's size wide.
    std::optional<Color> outline;
    Shine shine = Shine::scene;

    // Whether its paint is added to what lies beneath it, as a glow on the scene or a light on the dark.
    bool adds() const { return glow || shine == Shine::light; }
};

// A frame, back to front.
using DrawList = std::vector<DrawCommand>;

} // namespace vandrel
