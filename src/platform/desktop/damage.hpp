#pragma once

#include "engine/draw_list.hpp"
#include "platform/desktop/plan.hpp"

#include <cstdint>
#include <span>
#include <tuple>
#include <vector>

namespace vandrel {

struct Sprite;

// A fill or a picture laid, as the frame asks for it.
struct Stroke {
    SDL_Rect clip{};
    Color color{};
    Blend blend = Blend::over;
    std::vector<SDL_Rect> areas;
    std::vector<Piece> pieces;
    const Sprite* sprite = nullptr;
    std::uint64_t serial = 0;
    // Of a picture, where it is laid and how much of it: moved by a fraction of a pixel, it may keep its corner and
    // lay a column or a row more or less of itself.
    SDL_Rect laid{};
    // Laid in the map of the night's dark, not on the screen. Such strokes lie between the dark's fill and the
    // multiply by it, so that one of them is never taken for a stroke on the screen.
    bool light = false;

    // Whether it lays the same picture in the same place, glowing or not, or the same paint, within the same clip,
    // if perhaps not all the same parts of it: all that it lays of it, it lays alike.
    bool alike(const Stroke& other) const;
    // Where on the screen it may paint.
    void reach(std::vector<SDL_Rect>& out) const;
    // A glowing picture is added, all of it; any other is laid over or replaces.
    bool glows() const { return !pieces.empty() && pieces.front().blend == Blend::add; }
};

// The damage regions of a frame: where the window must be painted again. What is painted there is what every stroke
// of the frame paints, the rest of the window's pixels being as the last frame left them.
class Damage {
public:
    // The window's pixels, size and pitch: on a new surface, the frame is painted whole.
    using Target = std::tuple<void*, int, int, int>;
    void start(const Target& target);
    // The next frame is painted whole.
    void paint_whole_next() { last_count_ = 0; }

    // Where this frame's strokes differ from the last frame's, as runs of blocks along each row of blocks of the
    // window, each reaching down over the rows below with the same run. They stay until the next call.
    std::span<const SDL_Rect> regions(std::span<const Stroke> strokes, int width, int height);
    // This frame's strokes, the first `count`, are what the next frame is told apart from. The vector is given those
    // of the frame before to lay the next frame's over, so that their room is kept from frame to frame.
    void keep(std::vector<Stroke>& strokes, std::size_t count);

private:
    void find_changes(std::span<const Stroke> strokes);
    void touch_blocks(int width, int height);
    void join_runs(int width, int height);

    Target target_{};
    std::vector<Stroke> last_strokes_;
    std::size_t last_count_ = 0;
    // Where the two frames differ, the blocks that that touches, and their runs.
    std::vector<SDL_Rect> changed_, runs_;
    std::vector<std::size_t> above_, reaching_;
    std::vector<char> touched_;
    int columns_ = 0, rows_ = 0;
};

} // namespace vandrel
