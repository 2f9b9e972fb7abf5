#pragma once

#include "engine/draw_list.hpp"
#include "platform/desktop/bitmap.hpp"
#include "platform/desktop/cache.hpp"
#include "platform/desktop/lettering.hpp"
#include "platform/desktop/plan.hpp"
#include "platform/desktop/sdl.hpp"

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace vandrel {

// One of the painter's two halves: what makes the pictures of a planned frame and lays them, on a graphics card or
// in software. Each frame is started, filled and laid, and finished, in that order.
class Brush {
public:
    virtual ~Brush() = default;

    // Starts a frame, and tells its width and height in pixels.
    virtual std::array<int, 2> start() = 0;

    // The picture of a command that is not an upright fill, where `place` maps the unit square to pixels and
    // `visible` holds all of it that can be seen. It is made now, and laid later in the frame. Where `open` is given,
    // nothing opaque lies over the picture there, and what lies outside it need not be made.
    virtual Layout lay_out(const DrawCommand& command, const Transform& place, const Rect& visible,
                           std::span<const SDL_Rect> open) = 0;

    // Nothing is laid outside the area until it is called again.
    virtual void clip_to(const SDL_Rect& area) = 0;
    virtual void fill(std::span<const SDL_Rect> areas, Color color, Blend blend) = 0;
    virtual void lay(const Layout& layout) = 0;

    // The night's dark: from here until `lift_dark`, what is filled and laid is light, added to a map of the screen
    // that starts in the dark's colour. `lift_dark` multiplies all that the frame has painted by that map.
    virtual void start_dark(Color dark) = 0;
    virtual void lift_dark() = 0;

    // Ends the frame, and lets go of what went unused for long. Tells where the frame differs from the last, where the
    // window must be shown again; what it returns stays until the next frame.
    virtual std::span<const SDL_Rect> finish() = 0;

    // Lets go of every picture made for the screen, as a lost graphics device takes its textures; each is made again
    // when it is next shown.
    virtual void forget_made_pictures() = 0;

    // The next frame is painted whole, as the window's pixels may have been made anew though its size is the same. A
    // brush that paints every frame whole has nothing to do.
    virtual void paint_whole_next() {}

    // How many bytes of pictures it has let go of since it was last asked.
    virtual std::size_t let_go() = 0;
};

// The sides and the corner of a picture as it is made, in quarters of a pixel.
using Shape = std::array<int, 6>;

struct SpriteKey {
    Shape shape{};
    std::string_view image;
    std::string text;
    std::array<int, 2> inks{};
    // The pixels made, which of a picture seen only in part are what is seen of it: two parts of it seen through
    // different windows may lie alike.
    std::array<int, 2> size{};

    auto operator<=>(const SpriteKey&) const = default;
};

std::size_t hash_value(const SpriteKey& key);

// What both brushes make their pictures from: the art's PNG files, decoded, and lines of text.
class Sources {
public:
    explicit Sources(const std::filesystem::path& art_folder);

    // The key of a command's picture in a shape; `tint` is what is already in its pixels.
    static SpriteKey key(const DrawCommand& command, Shape shape, Color tint = {});

    // The source picture of a command that is shown `height` pixels high, for `make` to reshape.
    template <class Make>
    auto from_source(const DrawCommand& command, double height, Make make) {
        if (command.kind == DrawCommand::Kind::fill) return make(Bitmap(1, 1, {255, 255, 255, 255}));
        if (command.kind == DrawCommand::Kind::text)
            return make(lettering_.draw(command, height * command.box.height / Lettering::box_of(command).height));
        return make(image(command.image));
    }

    // However many pictures a screen needs, no more are decoded at once than the budget holds, or than one picture
    // larger than it. What it returns lives until the next picture is asked for.
    const Bitmap& image(std::string_view name);

    // Lets go of what no new picture has needed for long.
    void finish();
    // How many bytes of decoded pictures it has let go of since it was last asked.
    std::size_t let_go() { return decoded_.dropped(); }

private:
    std::filesystem::path art_folder_;
    Lettering lettering_;
    Cache<std::string_view, Bitmap> decoded_;
};

// Of each picture made for the screen, a brush keeps up to this many screens' worth.
constexpr std::size_t screens_of_pictures = 4;
// A picture that was not shown for this many frames is made again if it is ever shown again.
constexpr unsigned picture_frames = 5 * ticks_per_second;

// Text has its colours in its picture.
Color tint_of(const DrawCommand& command);

// Rounded away from zero, so that a picture is never short of its place.
int quarters(double length);

// Whether a picture whose unit square `place` maps to pixels is upright and small enough, against a screen of this
// size, to be made whole in the shape in which it is shown.
bool small_upright(const Transform& place, int width, int height);

// Whether a picture whose unit square `place` maps to pixels reaches beyond what is visible, either way.
bool larger_than(const Transform& place, const Rect& visible);
SDL_Rect snap(const Rect& box);
Rect rect_of(const SDL_Rect& box);

std::unique_ptr<Brush> card_brush(SDL_Renderer& renderer, const std::filesystem::path& art_folder);
// Paints on the surface that `surface` gives at the start of each frame.
std::unique_ptr<Brush> software_brush(std::function<SDL_Surface&()> surface, const std::filesystem::path& art_folder);

} // namespace vandrel
