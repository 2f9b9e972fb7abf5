#pragma once

#include "platform/desktop/brush.hpp"
#include "platform/desktop/cache.hpp"
#include "platform/desktop/sprite.hpp"

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string_view>
#include <tuple>

namespace vandrel {

// The picture cache of the brush in software: each picture made for the screen, within one budget of
// screens_of_pictures screens, which gives way to a frame that needs more. Before a picture is made, the least
// recently used go, never what the frame being painted has shown, until what is kept fits the budget, or what the last
// frame showed where that is more; the new picture is added beyond it. A frame draws in the order that the last one
// drew, so that what it has not reached yet is the least recently used: held to less, or made to fit the new picture
// too, a frame that shows more than the budget, or a picture that grows a little from frame to frame, would let go of
// what the frame is about to reach, to be made again, letting go of the next. Where only what this frame has shown is
// left, the frame runs over; once it ends, the cache is trimmed back to the budget, sparing what it showed.
class PictureCache {
public:
    // Starts a frame on a screen of this size.
    void start(int width, int height);

    // The picture kept for the key, or the one that `make` makes.
    template <class Make>
    const Sprite& get(const SpriteKey& key, Make make) {
        return sprites_.get(key, make);
    }
    // Lets go of the least recently used pictures that this frame has not shown, as a new one is about to be made.
    void make_room();
    // The picture kept for the key, if any, which this frame does not count as shown.
    Sprite* find(const SpriteKey& key) { return sprites_.find(key); }
    // Takes a picture out, unless this frame has shown it.
    std::optional<Sprite> take_unused(const SpriteKey& key) { return sprites_.take_unused(key); }

    // A picture made of the bitmap, tinted. Where `painted` is given, each row of the bitmap is clear outside its span.
    Sprite made(Bitmap bitmap, Color tint = {}, std::span<const Span> painted = {});
    // The colour and opacity that a command's picture is made with: tinting or fading costs a multiplication for every
    // pixel painted, so a tint that has lasted a few frames gets a picture of its own.
    Color steady_tint(const DrawCommand& command);

    // Ends a frame.
    void finish();
    // Lets go of every picture.
    void forget() { sprites_ = {}; }
    // How many bytes of pictures it has let go of since it was last asked.
    std::size_t let_go() { return sprites_.dropped(); }

private:
    Cache<SpriteKey, Sprite> sprites_;
    std::size_t budget_ = 0;
    // How many bytes the pictures that the last frame showed hold.
    std::size_t last_shown_ = 0;
    std::uint64_t made_ = 0;
    // For how many frames in a row a picture has had a colour and opacity, up to this frame and the last.
    std::map<std::tuple<std::string_view, int, int>, int> tint_ages_, last_tint_ages_;
};

} // namespace vandrel
