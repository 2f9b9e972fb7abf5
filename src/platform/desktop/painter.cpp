#include "platform/desktop/painter.hpp"

#include "engine/pixels.hpp"
#include "platform/desktop/cover.hpp"

#include <algorithm>
#include <utility>

namespace vandrel {

namespace {

using Kind = DrawCommand::Kind;
using Shine = DrawCommand::Shine;

constexpr Rect unit{0, 0, 1, 1};
constexpr int large_fill = 1 << 16;
constexpr std::size_t few_parts = 8;

// The smallest box that holds all the parts, widened to whole blocks so that it seldom changes as pictures move.
SDL_Rect in_blocks(const std::vector<SDL_Rect>& parts, const SDL_Rect& within) {
    constexpr int block = 32;
    SDL_Rect bound = parts.front();
    for (const SDL_Rect& part : parts) SDL_UnionRect(&bound, &part, &bound);
    const int left = bound.x / block * block, top = bound.y / block * block;
    const int right = (bound.x + bound.w + block - 1) / block * block;
    const int bottom = (bound.y + bound.h + block - 1) / block * block;
    return common({left, top, right - left, bottom - top}, within);
}

Blend blend_of(const DrawCommand& fill) {
    return fill.adds() ? Blend::add : fill.color.alpha == 255 ? Blend::replace : Blend::over;
}

// A faint dark dims the scene less: what it multiplies by lies between its colour and white, as far as it is faint.
Color dark_of(const DrawCommand& dark) {
    const auto toward_white = [&](int channel) {
        return static_cast<std::uint8_t>(255 - ((255 - channel) * dark.color.alpha + 127) / 255);
    };
    return {toward_white(dark.color.red), toward_white(dark.color.green), toward_white(dark.color.blue)};
}

} // namespace

Painter::Painter(Target target, const std::filesystem::path& art_folder)
    : brush_(target.index() == 0 ? card_brush(*std::get<0>(target), art_folder)
                                 : software_brush(std::get<1>(std::move(target)), art_folder)) {}

std::span<const SDL_Rect> Painter::paint(const DrawList& list, Rect view) {
    const auto [width, height] = brush_->start();
    list_jobs(list, view, width, height);
    plan(jobs_, width, height);
    brush_->clip_to({0, 0, width, height});
    brush_->fill(ground_, bare_ground, Blend::replace);
    for (const Job& job : jobs_) {
        if (job.dark) lift_dark(job, width, height);
        if (job.light || job.dark || job.covered || (job.made_when_open && !job.layout)) continue;
        if (job.layout && !job.layout->stretched && job.layout->pieces.empty()) continue;
        brush_->clip_to(job.clip);
        if (job.layout) brush_->lay(*job.layout);
        else fill(job);
    }
    return brush_->finish();
}

// The jobs of what can be seen, and a job for the first dark, if any, in its place. Light is left out of a frame
// without a dark.
void Painter::list_jobs(const DrawList& list, Rect view, int width, int height) {
    const Transform to_pixels = letterbox(view, width, height);
    jobs_.clear();
    const bool dark = std::ranges::any_of(list, [](const DrawCommand& one) { return one.shine == Shine::dark; });
    bool darkened = false;
    for (const DrawCommand& command : list) {
        if (command.shine == Shine::dark) {
            if (!std::exchange(darkened, true)) jobs_.push_back({.command = &command, .dark = true});
            continue;
        }
        const bool light = command.shine == Shine::light;
        if (light && !dark) continue;
        const Rect box = command.kind == Kind::text ? Lettering::box_of(command) : command.box;
        const Transform place = to_pixels * command.transform * Transform{box.width, 0, 0, box.height, box.x, box.y};
        const Rect visible = to_pixels.apply(command.crop ? command.crop->intersected(view) : view);
        if (command.color.alpha == 0 || place.flat() || !place.apply(unit).overlaps(visible)) continue;
        const SDL_Rect clip = snap(visible);
        if (SDL_RectEmpty(&clip)) continue;
        const bool fill = command.kind == Kind::fill && place.upright();
        // A light is laid whole: nothing covers it in the map of the dark.
        Job& job = jobs_.emplace_back(Job{.command = &command,
                                          .place = place,
                                          .clip = clip,
                                          .fill = fill,
                                          .made_when_open = !light && !fill && !small_upright(place, width, height) &&
                                                            larger_than(place, visible),
                                          .light = light});
        // Pictures are made in the order in which they are painted, as the brush's cache keeps the last ones made.
        // Those made only where they are open are made afterwards, as the plan walks the pictures from the topmost
        // down.
        if (!fill && !job.made_when_open) job.layout = brush_->lay_out(command, place, visible, {});
    }
}

// Walks the frame from the top down, and leaves out what a later command covers with opaque paint, so that a frame of
// layered scenery paints most pixels of the screen once.
void Painter::plan(std::vector<Job>& jobs, int width, int height) {
    Cover cover(width, height);
    std::vector<SDL_Rect> open;
    for (auto job = jobs.rbegin(); job != jobs.rend(); ++job) {
        // The dark covers nothing, nor is it covered in its map: what covers it is painted over it.
        if (job->light || job->dark) continue;
        if (job->fill) plan_fill(*job, cover);
        else plan_picture(*job, cover, open);
    }
    ground_.clear();
    cover.uncovered({0, 0, width, height}, ground_);
}

void Painter::plan_fill(Job& job, Cover& cover) {
    const Blend blend = blend_of(*job.command);
    const SDL_Rect target = common(snap(job.place.apply(unit)), job.clip);
    // Looking for what covers a small fill costs more than filling it.
    if (target.w * target.h >= large_fill) {
        cover.uncovered(target, job.areas);
        job.covered = job.areas.empty();
        // Where the edges of what covers it are ragged, what is left open of an opaque fill is many thin parts, which
        // cost more to lay than all of it. A shade costs more to blend over what is covered.
        if (blend == Blend::replace && job.areas.size() > few_parts) job.areas.clear();
    }
    if (blend == Blend::replace) cover.add(target);
}

void Painter::plan_picture(Job& job, Cover& cover, std::vector<SDL_Rect>& open) {
    if (job.made_when_open) {
        open.clear();
        cover.uncovered(job.clip, open);
        if (open.empty()) return;
        job.layout = brush_->lay_out(*job.command, job.place, rect_of(in_blocks(open, job.clip)), open);
    }
    if (job.layout->stretched) return;
    std::vector<Piece>& shown = shown_;
    shown.clear();
    for (const Piece& piece : job.layout->pieces) {
        open.clear();
        cover.uncovered(common(piece.to, job.clip), open);
        for (const SDL_Rect& to : open) {
            const SDL_Rect from{piece.from.x + to.x - piece.to.x, piece.from.y + to.y - piece.to.y, to.w, to.h};
            shown.push_back({from, to, piece.blend});
        }
    }
    for (const Piece& piece : shown)
        if (piece.blend == Blend::replace) cover.add(piece.to);
    // The pieces left out make room for the next job's.
    std::swap(job.layout->pieces, shown);
}

// Adds the frame's lights to its dark, which then dims all that lies under it.
void Painter::lift_dark(const Job& dark, int width, int height) {
    // The map starts in the dark's colour all over, whatever the paint before it was cropped to.
    brush_->clip_to({0, 0, width, height});
    brush_->start_dark(dark_of(*dark.command));
    for (const Job& job : jobs_) {
        if (!job.light || (job.layout && !job.layout->stretched && job.layout->pieces.empty())) continue;
        brush_->clip_to(job.clip);
        if (job.layout) brush_->lay(*job.layout);
        else fill(job);
    }
    brush_->clip_to({0, 0, width, height});
    brush_->lift_dark();
}

void Painter::fill(const Job& job) {
    const SDL_Rect target = snap(job.place.apply(unit));
    if (SDL_RectEmpty(&target)) return;
    const std::span<const SDL_Rect> areas = job.areas.empty() ? std::span{&target, 1} : std::span{job.areas};
    brush_->fill(areas, job.command->color, blend_of(*job.command));
}

} // namespace vandrel
