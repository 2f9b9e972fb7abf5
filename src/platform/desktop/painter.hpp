#pragma once

#include "engine/draw_list.hpp"
#include "platform/desktop/brush.hpp"
#include "platform/desktop/sdl.hpp"

#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <variant>
#include <vector>

namespace vandrel {

class Cover;

// Paints draw lists. Each frame is planned once, what is covered, what is laid whole and what is cut, and then laid by
// one of two brushes: a graphics card's, which stretches and turns textures, or our own in software.
class Painter {
public:
    // A renderer that a graphics card draws for, or what gives the surface on which each frame is painted in software.
    using Target = std::variant<SDL_Renderer*, std::function<SDL_Surface&()>>;

    // The folder holds the PNG files and font.otf.
    Painter(Target target, const std::filesystem::path& art_folder);

    // Paints the view as large as fits the frame, on the bare ground, and tells where the frame differs from the last:
    // only there need the window be shown again. What it tells stays until the next frame.
    std::span<const SDL_Rect> paint(const DrawList& list, Rect view);

    // Lets go of every picture made for the screen, as a lost graphics device takes its textures.
    void forget_made_pictures() { brush_->forget_made_pictures(); }

    // The next frame is painted whole, not only where it differs from the last.
    void paint_whole_next() { brush_->paint_whole_next(); }

    // How many bytes of pictures it has let go of since it was last asked, for whatever reason.
    std::size_t let_go() { return brush_->let_go(); }

private:
    // A command as it will be laid. `place` maps the unit square to the pixels that the command covers.
    struct Job {
        const DrawCommand* command;
        Transform place;
        SDL_Rect clip;
        // An upright fill, which the planner lays itself.
        bool fill = false;
        // A picture larger than the screen is made only where nothing opaque lies over it.
        bool made_when_open = false;
        std::optional<Layout> layout;
        // Where a large upright fill is laid, if not all of it: what no opaque paint above it covers.
        std::vector<SDL_Rect> areas;
        bool covered = false;
        // Light, added to the night's dark, or the dark itself, which is painted in its place in the frame with all
        // the frame's lights.
        bool light = false;
        bool dark = false;
    };

    void list_jobs(const DrawList& list, Rect view, int width, int height);
    void plan(std::vector<Job>& jobs, int width, int height);
    void plan_fill(Job& job, Cover& cover);
    void plan_picture(Job& job, Cover& cover, std::vector<SDL_Rect>& open);
    void fill(const Job& job);
    void lift_dark(const Job& dark, int width, int height);

    std::unique_ptr<Brush> brush_;
    // Kept from frame to frame for their room.
    std::vector<Job> jobs_;
    std::vector<Piece> shown_;
    // Where the bare ground shows in this frame.
    std::vector<SDL_Rect> ground_;
};

} // namespace vandrel
