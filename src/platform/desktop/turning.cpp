#include "platform/desktop/turning.hpp"

#include <cmath>
#include <cstring>
#include <new>
#include <numbers>

namespace vandrel {

namespace {

constexpr std::size_t shrunk_budget = 1 << 20;
// A picture shrunk to turn that no new picture needed for this many frames is shrunk again if it is ever needed.
constexpr unsigned shrunk_frames = 2 * ticks_per_second;
// In radians: a quarter of a degree.
constexpr double turning_step = std::numbers::pi / 720;

void region_of(std::span<const SDL_Rect> areas, pixman_region32_t& out) {
    std::vector<pixman_box32_t> boxes;
    for (const SDL_Rect& area : areas)
        if (!SDL_RectEmpty(&area)) boxes.push_back({area.x, area.y, area.x + area.w, area.y + area.h});
    if (!pixman_region32_init_rects(&out, boxes.data(), static_cast<int>(boxes.size()))) throw std::bad_alloc();
}

} // namespace

// Such a picture is a backdrop or a light, and when it turns slowly, as they do, a finer step would sample a screen's
// worth of it every frame for a change that can hardly be seen.
Transform in_turning_steps(const Transform& place) {
    const double angle = std::atan2(place.b, place.a);
    const double turn = std::round(angle / turning_step) * turning_step - angle;
    const Point middle = place.apply(Point{0.5, 0.5});
    return Transform::placed(middle, 1, 1, turn * 180 / std::numbers::pi) * Transform::placed({-middle.x, -middle.y}) *
           place;
}

std::vector<SDL_Rect> one_without_other(std::span<const SDL_Rect> one, std::span<const SDL_Rect> other) {
    pixman_region32_t first, second, rest;
    region_of(one, first);
    region_of(other, second);
    pixman_region32_init(&rest);
    const bool done = pixman_region32_subtract(&rest, &first, &second);
    std::vector<SDL_Rect> left;
    int count = 0;
    const pixman_box32_t* boxes = pixman_region32_rectangles(&rest, &count);
    for (int index = 0; done && index < count; ++index) {
        const pixman_box32_t& box = boxes[index];
        left.push_back({box.x1, box.y1, box.x2 - box.x1, box.y2 - box.y1});
    }
    pixman_region32_fini(&first);
    pixman_region32_fini(&second);
    pixman_region32_fini(&rest);
    if (!done) throw std::bad_alloc();
    return left;
}

Limit limited_to(std::vector<SDL_Rect> parts) {
    // As a region, in bands.
    Limit limit{.parts = one_without_other(parts, {})};
    for (const auto& [x, y, w, h] : limit.parts) limit.boxes.push_back({x, y, x + w, y + h});
    return limit;
}

Turning::Shrunk::Shrunk(const Bitmap& source, int width, int height)
    : picture(width == source.width && height == source.height ? std::nullopt
                                                               : std::optional{resized(source, width, height)}),
      blocks(picture ? *picture : source) {}

// A picture that turns at one size is shrunk to it once, not on every frame. So is where it holds paint, which a
// large one would otherwise be looked through for at every step of its turn.
Warp Turning::warp(const Turn& turn, const Bitmap& source, const Limit* limit) {
    if (turn.command.kind != DrawCommand::Kind::image) return Warp(source, turn.local, turn.area);
    const auto [width, height] = warp_size(source, turn.local);
    const Shrunk& shrunk =
        shrunk_.get({turn.command.image, width, height}, [&] { return Shrunk(source, width, height); });
    Warp made(shrunk.picture ? *shrunk.picture : source, shrunk.blocks, turn.local, turn.area);
    if (limit) made.only_in(limit->boxes);
    return made;
}

Sprite Turning::turned(const Turn& turn, const Bitmap& source) {
    const Warp made = warp(turn, source, turn.limit);
    Bitmap result(made.width(), made.height());
    made.draw(0, result);
    return pictures_.made(std::move(result), turn.tint);
}

const Sprite& Turning::step(const Turn& turn, const SpriteKey& key) {
    if (Sprite* kept = pictures_.find(key); kept && !kept->made_in.empty()) make_further(*kept, turn);
    return pictures_.get(key, [&] {
        std::optional<Sprite> before = last_step(turn, key);
        if (!before) pictures_.make_room();
        return made_over(turn, std::move(before));
    });
}

// A step made only where it was open before is made further where more of it is open now.
void Turning::make_further(Sprite& kept, const Turn& turn) {
    Bitmap& pixels = kept.picture.bitmap();
    const std::vector<SDL_Rect> wanted =
        turn.limit ? turn.limit->parts : std::vector{SDL_Rect{0, 0, pixels.width, pixels.height}};
    const std::vector<SDL_Rect> missing = one_without_other(wanted, kept.made_in);
    if (missing.empty()) return;
    const Limit more = limited_to(missing);
    sources_.from_source(turn.command, turn.height, [&](const Bitmap& source) {
        warp(turn, source, &more).draw(0, pixels);
        return 0;
    });
    kept.made_in.insert(kept.made_in.end(), missing.begin(), missing.end());
    kept.made_in = turn.limit ? one_without_other(kept.made_in, {}) : std::vector<SDL_Rect>{};
    kept.bands = bands_of(pixels);
    kept.last_cut = {};
}

// Each step is made over the pixels of the last step, which then take no room of their own. What shows of it grows and
// shrinks a little as it turns, so its pixels are given a little room to grow: new pages for every step cost more than
// painting it. Smaller pictures make their own: the same picture often turns in several places at once, and one of
// them would take the pixels of another that it needs.
std::optional<Sprite> Turning::last_step(const Turn& turn, const SpriteKey& key) {
    std::optional<Sprite> before;
    if (const auto last = last_turned_.find(turn.command.image); last != last_turned_.end())
        before = pictures_.take_unused(last->second);
    last_turned_[turn.command.image] = key;
    return before;
}

Sprite Turning::made_over(const Turn& turn, std::optional<Sprite> before) {
    Bitmap picture(0, 0);
    if (before) picture = before->picture.release();
    before.reset();
    return sources_.from_source(turn.command, turn.height, [&](const Bitmap& source) {
        const Warp made = warp(turn, source, turn.limit);
        const std::size_t count = static_cast<std::size_t>(made.width()) * made.height();
        if (picture.pixels.capacity() < count) {
            picture.pixels = {};
            picture.pixels.reserve(count + count / 16);
        }
        // Cleared as bytes, which costs much less than clearing it a pixel at a time.
        picture.pixels.resize(count);
        std::memset(static_cast<void*>(picture.pixels.data()), 0, count * sizeof(Pixel));
        picture.width = made.width(), picture.height = made.height();
        // Where the step was drawn, so that only there is its paint looked for.
        std::vector<Span> written;
        made.draw(0, picture, &written);
        Sprite step = pictures_.made(std::move(picture), turn.tint, written);
        if (turn.limit) step.made_in = turn.limit->parts;
        return step;
    });
}

void Turning::finish() {
    shrunk_.trim(shrunk_budget);
    shrunk_.forget_unused(shrunk_frames);
}

void Turning::forget() {
    shrunk_ = {};
    last_turned_.clear();
}

} // namespace vandrel
