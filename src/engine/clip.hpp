#pragma once

#include "engine/draw_list.hpp"
#include "engine/motion.hpp"
#include "engine/shape.hpp"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The art as it is read: what docs/art.md describes. Nothing here changes while the game runs.

namespace vandrel {

class Library;
struct Clip;

// A baked drawing: images and plain colours that together cover its box.
struct Drawing {
    struct Patch {
        Rect box;
        // Empty for a patch of one colour.
        std::string_view image;
        Color color;
    };

    Rect box;
    // The rim that keeps its size when the drawing is stretched.
    double slice = 0;
    std::vector<Patch> patches;

    // Where a part of the drawing lies once the whole has this size.
    Rect stretched(const Rect& part, double width, double height) const;
};

struct TextStyle {
    enum class Align { left, center, right };

    double size = 24;
    Color color = Color::rgb(0x2b1d33);
    std::optional<Color> outline;
    Align align = Align::center;
    bool from_top = false;
    bool input = false;
    bool masked = false;
    int longest = 200;
};

struct PictureRange {
    static constexpr int open = 1'000'000;

    int first = 1;
    int last = open;

    bool has(int picture) const { return picture >= first && picture <= last; }
};

using Looks = std::vector<std::pair<std::string, int>>;

// Which ends of a field's rows or columns go on without end, beyond the copies that it has: before the first, and
// after the last.
struct OpenEnds {
    bool before = false;
    bool after = false;
};

struct Layer {
    enum class Kind { drawing, clip, fill, text };
    // Which picture a drawn clip shows.
    enum class Timing { clock, until_stop, follow, rest, look };

    Kind kind = Kind::fill;
    PictureRange range;
    // A layer with a name becomes a node.
    std::string name;
    Motion motion;
    Color tint;
    bool glow = false;
    // Its paint is the night's dark, or light that lifts it.
    DrawCommand::Shine shine = DrawCommand::Shine::scene;
    bool passive = false;
    bool hidden = false;
    std::optional<Rect> crop;
    // Of a fill, a text or a stretched drawing.
    double width = 0;
    double height = 0;

    const Drawing* drawing = nullptr;
    const Clip* clip = nullptr;
    Color color;
    std::string text;
    TextStyle style;

    Timing timing = Timing::clock;
    std::string look;
    Looks looks;
    int phase = 0;
    bool own_phase = false;
    int columns = 1;
    int rows = 1;
    Point step;

    // In the layer's own coordinates, all that one copy can ever paint or hit; in the clip's, all that the layer can.
    Rect content_extent;
    Rect extent;

    Placement placement(int picture) const { return motion.at(picture - range.first + 1); }
    // The picture of a drawn clip, unless the clock or a look chooses it.
    int inner_picture(int picture, const Placement& placement) const;
    // The box of a drawing, fill or text.
    Rect own_box() const;
    // One copy's box, grown to cover them all.
    Rect repeated(const Rect& box) const;
    // Visits the offset of every copy that reaches into a box of the layer's own coordinates.
    void for_each_copy(const Rect& box, const std::function<void(Point)>& visit, OpenEnds across = {},
                       OpenEnds down = {}) const;
};

struct Clip {
    template <typename T>
    struct Ranged {
        PictureRange range;
        T value;
    };

    std::string_view name;
    int pictures = 1;
    bool button = false;
    bool passive = false;
    // Whether it, or any clip in it, has a hit shape.
    bool has_shapes = false;
    std::vector<Layer> layers;
    std::vector<Ranged<Rect>> boxes;
    std::vector<Ranged<Shape>> shapes;
    std::map<std::string, int, std::less<>> labels;
    std::vector<int> stops;
    std::multimap<int, std::string> sounds;

    // The layers on a picture, back to front.
    const std::vector<const Layer*>& layers_on(int picture) const;
    // Groups the layers by picture, once they are all there.
    void sort_layers();

    bool stops_at(int picture) const;
    // The bounds that a picture declares with boxes or shapes.
    std::optional<Rect> declared_bounds(int picture) const;
    bool own_shape_contains(int picture, Point point) const;
    // All that a picture can ever paint or hit.
    Rect extent(int picture) const;
    // What the picture's layers may paint, without its boxes and shapes.
    Rect paint_extent(int picture) const;
    Rect extent() const;

private:
    // Runs of pictures that have the same layers, by their first picture.
    std::map<int, std::vector<const Layer*>> runs_;
};

// Reads the lines of one clip or drawing of the baked art.
Clip read_clip(std::string_view lines, const Library& library);
Drawing read_drawing(std::string_view lines);

} // namespace vandrel
