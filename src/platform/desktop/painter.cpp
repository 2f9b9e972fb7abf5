#include "platform/desktop/painter.hpp"

#include "engine/pixels.hpp"
#include "platform/desktop/cover.hpp"

#include <algorithm>

namespace vandrel {

namespace {

using Kind = DrawCommand::Kind;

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
    return fill.glow ? Blend::add : fill.color.alpha == 255 ? Blend::replace : Blend::over;
}

} // namespace

Painter::Painter(Target target, const std::filesystem::path& art_folder)
    : brush_(target.index() == 0 ? card_brush(*std::get<0>(target), art_folder)
                                 : software_brush(std::get<1>(std::move(target)), art_folder)) {}

std::span<const SDL_Rect> Painter::paint(const DrawList& list, Rect view) {
    const auto [width, height] = brush_->start();
    const Transform to_pixels = letterbox(view, width, height);
    std::vector<Job>& jobs = jobs_;
    jobs.clear();
    for (const DrawCommand& command : list) {
        const Rect box = command.kind == Kind::text ? Lettering::box_of(command) : command.box;
        const Transform place = to_pixels * command.transform * Transform{box.width, 0, 0, box.height, box.x, box.y};
        const Rect visible = to_pixels.apply(command.crop ? command.crop->intersected(view) : view);
        if (command.color.alpha == 0 || place.flat() || !place.apply(unit).overlaps(visible)) continue;
        const SDL_Rect clip = snap(visible);
        if (SDL_RectEmpty(&clip)) continue;
        const bool fill = command.kind == Kind::fill && place.upright();
        Job& job = jobs.emplace_back(Job{&command, place, clip, fill,
                                         !fill && !small_upright(place, width, height) && larger_than(place, visible)});
        // Pictures are made in the order in which they are painted, as the brush's cache keeps the last ones made: a
        // turned picture kept from an earlier frame was made at its place then, within a quarter of a pixel. Those made
        // only where they are open are made afterwards, as the plan walks the pictures from the topmost down.
        if (!fill && !job.made_when_open) job.layout = brush_->lay_out(command, place, visible, {});
    }
    plan(jobs, width, height);
    brush_->clip_to({0, 0, width, height});
    brush_->fill(ground_, bare_ground, Blend::replace);
    for (const Job& job : jobs) {
        if (job.covered || (job.made_when_open && !job.layout)) continue;
        if (job.layout && !job.layout->stretched && job.layout->pieces.empty()) continue;
        brush_->clip_to(job.clip);
        if (job.layout) brush_->lay(*job.layout);
        else fill(job);
    }
    return brush_->finish();
}

// Walks the frame from the top down, and leaves out what a later command covers with opaque paint, so that a frame of
// layered scenery paints most pixels of the screen once.
void Painter::plan(std::vector<Job>& jobs, int width, int height) {
    Cover cover(width, height);
    std::vector<SDL_Rect> open;
    for (auto job = jobs.rbegin(); job != jobs.rend(); ++job) {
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

void Painter::fill(const Job& job) {
    const SDL_Rect target = snap(job.place.apply(unit));
    if (SDL_RectEmpty(&target)) return;
    const std::span<const SDL_Rect> areas = job.areas.empty() ? std::span{&target, 1} : std::span{job.areas};
    brush_->fill(areas, job.command->color, blend_of(*job.command));
}

} // namespace vandrel
