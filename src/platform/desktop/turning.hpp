#pragma once

#include "platform/desktop/picture_cache.hpp"
#include "platform/desktop/warp.hpp"

#include <array>
#include <map>
#include <optional>
#include <span>
#include <string_view>
#include <tuple>
#include <vector>

namespace vandrel {

// A picture larger than the screen is turned in steps, about its middle: a quarter of a degree each.
Transform in_turning_steps(const Transform& place);

// What of the first rectangles the second leave out.
std::vector<SDL_Rect> one_without_other(std::span<const SDL_Rect> one, std::span<const SDL_Rect> other);

// Where a picture larger than the screen is to be made, from its corner, as rectangles and as a region's boxes.
struct Limit {
    std::vector<SDL_Rect> parts;
    std::vector<std::array<int, 4>> boxes;
};
Limit limited_to(std::vector<SDL_Rect> parts);

// A picture turned, or shown otherwise than upright and level.
struct Turn {
    const DrawCommand& command;
    // Maps the unit square to the pixels of the picture made, which are `area`.
    Transform local;
    Rect area;
    // How many pixels high the command is shown.
    double height = 0;
    // Where only it is made, if not all of it.
    const Limit* limit = nullptr;
    Color tint;
};

// The turning steps of the brush in software: how a picture is turned, and how each step of a picture larger than the
// screen is made over the pixels of the last, only where nothing opaque covers it.
class Turning {
public:
    Turning(Sources& sources, PictureCache& pictures) : sources_(sources), pictures_(pictures) {}

    // The picture turned, whole.
    Sprite turned(const Turn& turn, const Bitmap& source);
    // The picture of a step of a picture larger than the screen, which is kept for the key. A step made over the
    // pixels of the last takes no room of its own.
    const Sprite& step(const Turn& turn, const SpriteKey& key);

    void finish();
    void forget();
    // How many bytes of shrunk pictures it has let go of since it was last asked.
    std::size_t let_go() { return shrunk_.dropped(); }

private:
    // A picture at the size at which it turns, where that is smaller than its source, and where it holds paint.
    struct Shrunk {
        Shrunk(const Bitmap& source, int width, int height);

        std::optional<Bitmap> picture;
        PaintedBlocks blocks;

        std::size_t bytes() const { return (picture ? picture->bytes() : 0) + blocks.bytes(); }
    };

    Warp warp(const Turn& turn, const Bitmap& source, const Limit* limit);
    void make_further(Sprite& kept, const Turn& turn);
    std::optional<Sprite> last_step(const Turn& turn, const SpriteKey& key);
    Sprite made_over(const Turn& turn, std::optional<Sprite> before);

    Sources& sources_;
    PictureCache& pictures_;
    // Pictures shrunk to the size at which they turn.
    Cache<std::tuple<std::string_view, int, int>, Shrunk> shrunk_;
    // The last shape in which each picture larger than the screen was made to turn.
    std::map<std::string_view, SpriteKey> last_turned_;
};

} // namespace vandrel
