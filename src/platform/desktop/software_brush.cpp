#include "platform/desktop/brush.hpp"

#include "engine/pixels.hpp"
#include "platform/desktop/canvas.hpp"
#include "platform/desktop/damage.hpp"
#include "platform/desktop/light_map.hpp"
#include "platform/desktop/picture_cache.hpp"
#include "platform/desktop/turning.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>
#include <utility>

namespace vandrel {

namespace {

using Kind = DrawCommand::Kind;

constexpr Rect unit{0, 0, 1, 1};

// A turned picture is kept for the shape that it is made in, in quarters of a pixel, and so made in that shape: one
// kept from a frame in which it lay a fraction of a pixel elsewhere shows as one made now would.
Transform on_quarters(const Transform& place) {
    const auto near = [](double length) { return quarters(length) / 4.0; };
    return {near(place.a), near(place.b), near(place.c), near(place.d), near(place.tx), near(place.ty)};
}

// Of the parts of the screen where nothing opaque lies over a picture made at `corner`, those that it covers, from
// its corner.
std::vector<SDL_Rect> open_parts(std::span<const SDL_Rect> open, const SDL_Rect& corner) {
    std::vector<SDL_Rect> parts;
    for (const SDL_Rect& part : open)
        if (const auto [x, y, w, h] = common(part, corner); w > 0 && h > 0)
            parts.push_back({x - corner.x, y - corner.y, w, h});
    return parts;
}

// Without a graphics card, each picture is made in the shape in which it is shown, and pieces of it are copied and
// blended onto the window's pixels: only within the damage regions, where this frame differs from the last.
class SoftwareBrush final : public Brush {
public:
    SoftwareBrush(std::function<SDL_Surface&()> surface, const std::filesystem::path& art_folder)
        : surface_(std::move(surface)), sources_(art_folder), turning_(sources_, pictures_) {}

    std::array<int, 2> start() override {
        SDL_Surface& surface = surface_();
        canvas_.emplace(surface);
        pictures_.start(surface.w, surface.h);
        laid_.clear();
        damage_.start({surface.pixels, surface.w, surface.h, surface.pitch});
        return {surface.w, surface.h};
    }

    Layout lay_out(const DrawCommand& command, const Transform& place, const Rect& visible,
                   std::span<const SDL_Rect> open) override {
        if (small_upright(place, canvas_->width(), canvas_->height())) return upright(command, place);
        return turned(command, place, visible, open);
    }
    void clip_to(const SDL_Rect& area) override { clip_ = area; }
    void fill(std::span<const SDL_Rect> areas, Color color, Blend blend) override {
        Stroke& stroke = next_stroke(color, blend, nullptr);
        stroke.areas.assign(areas.begin(), areas.end());
    }
    void lay(const Layout& layout) override {
        const auto& [sprite, tint, place] = laid_[layout.number];
        Stroke& stroke = next_stroke(tint, Blend::over, sprite);
        stroke.pieces.assign(layout.pieces.begin(), layout.pieces.end());
        stroke.laid = place;
    }
    // The dark is a fill of the map, which each pixel of the map starts with, as each of the screen starts with one
    // that replaces it. Lifting it multiplies the screen by the map.
    void start_dark(Color dark) override {
        light_map_.start(canvas_->width());
        fill(std::array{SDL_Rect{0, 0, canvas_->width(), canvas_->height()}}, dark, Blend::replace);
    }
    void lift_dark() override {
        light_map_.lift();
        fill(std::array{SDL_Rect{0, 0, canvas_->width(), canvas_->height()}}, {}, Blend::multiply);
    }
    std::span<const SDL_Rect> finish() override;
    void forget_made_pictures() override {
        pictures_.forget();
        turning_.forget();
        damage_.paint_whole_next();
    }
    void paint_whole_next() override { damage_.paint_whole_next(); }
    std::size_t let_go() override { return pictures_.let_go() + turning_.let_go() + sources_.let_go(); }

private:
    Layout upright(const DrawCommand& command, const Transform& place);
    Layout turned(const DrawCommand& command, const Transform& exact, const Rect& visible,
                  std::span<const SDL_Rect> open);
    const Sprite& turned_sprite(const Turn& turn, bool huge);
    Layout cut(const Sprite& sprite, const DrawCommand& command, const SDL_Rect& target);
    Stroke& next_stroke(Color color, Blend blend, const Sprite* sprite);
    std::span<const SDL_Rect> paint_strokes();

    std::function<SDL_Surface&()> surface_;
    SDL_Rect clip_{};
    // This frame's strokes are the first of these; the rest keep their room for the frames to come.
    std::vector<Stroke> strokes_;
    std::size_t stroke_count_ = 0;
    Damage damage_;
    // While a frame is painted.
    std::optional<Canvas> canvas_;
    Sources sources_;
    PictureCache pictures_;
    Turning turning_;
    // What the frame's layouts lay, with what tint, and where.
    std::vector<std::tuple<const Sprite*, Color, SDL_Rect>> laid_;
    LightMap light_map_;
};

std::span<const SDL_Rect> SoftwareBrush::finish() {
    const std::span<const SDL_Rect> damaged = paint_strokes();
    canvas_.reset();
    light_map_.finish();
    pictures_.finish();
    turning_.finish();
    sources_.finish();
    return damaged;
}

// One picture, made once, serves wherever it scrolls: its last row and column are left out when the neighbour has them.
Layout SoftwareBrush::upright(const DrawCommand& command, const Transform& place) {
    const SDL_Rect target = snap(place.apply(unit));
    if (SDL_RectEmpty(&target)) return {};
    const Shape shape{quarters(place.a), 0, 0, quarters(place.d)};
    const Color tint = pictures_.steady_tint(command);
    const Sprite& sprite = pictures_.get(Sources::key(command, shape, tint), [&] {
        pictures_.make_room();
        return sources_.from_source(command, std::abs(place.d), [&](const Bitmap& source) {
            return pictures_.made(resized(source, shape[0] / 4.0, shape[3] / 4.0), tint);
        });
    });
    return cut(sprite, command, target);
}

// Also takes what is magnified far beyond the screen, of which only the visible part is made.
Layout SoftwareBrush::turned(const DrawCommand& command, const Transform& exact, const Rect& visible,
                             std::span<const SDL_Rect> open) {
    const bool huge = larger_than(exact, visible);
    const Transform place = huge ? in_turning_steps(exact) : exact;
    const Rect whole = place.apply(unit).grown(1);
    const Rect made = huge ? on_whole_pixels(whole.intersected(visible)) : whole;
    if (made.empty()) return {};
    const SDL_Rect target = snap(made);
    const Color tint = pictures_.steady_tint(command);
    // Where opaque paint covers a picture larger than the screen that turns behind scenery, it is left clear: each
    // step of its turn is made anew. One that does not turn is made whole once, however it scrolls. A tint is laid
    // over the whole picture as it is made.
    Limit limit;
    if (huge && !open.empty() && !place.upright() && tint == Color{}) limit = limited_to(open_parts(open, target));
    // Squashed almost flat, a picture may have no shape left in whole quarters of a pixel, and shows nothing.
    const Transform local = on_quarters(Transform::placed({-made.x, -made.y}) * place);
    if (local.flat()) return {};
    const Turn turn{.command = command,
                    .local = local,
                    .area = {0, 0, std::ceil(made.width), std::ceil(made.height)},
                    .height = std::hypot(place.c, place.d),
                    .limit = limit.parts.empty() ? nullptr : &limit,
                    .tint = tint};
    return cut(turned_sprite(turn, huge), command, target);
}

const Sprite& SoftwareBrush::turned_sprite(const Turn& turn, bool huge) {
    const DrawCommand& command = turn.command;
    const Transform& local = turn.local;
    const Shape shape{quarters(local.a), quarters(local.b),  quarters(local.c),
                      quarters(local.d), quarters(local.tx), quarters(local.ty)};
    SpriteKey key = Sources::key(command, shape, turn.tint);
    key.size = {static_cast<int>(turn.area.width), static_cast<int>(turn.area.height)};
    if (huge && command.kind == Kind::image) return turning_.step(turn, key);
    return pictures_.get(key, [&] {
        pictures_.make_room();
        return sources_.from_source(command, turn.height,
                                    [&](const Bitmap& source) { return turning_.turned(turn, source); });
    });
}

// Only the columns of each band that hold paint are laid, less its wide clear runs, and of those the opaque ones
// replace what lies under them, which can then be left out.
Layout SoftwareBrush::cut(const Sprite& sprite, const DrawCommand& command, const SDL_Rect& target) {
    const Color tint = sprite.tinted ? Color{} : tint_of(command);
    const bool whole = tint.alpha == 255 && !command.adds();
    const Blend laid = command.adds() ? Blend::add : sprite.opaque && whole ? Blend::replace : Blend::over;
    const int width = std::min(target.w, sprite.width()), height = std::min(target.h, sprite.height());
    laid_.emplace_back(&sprite, tint, SDL_Rect{target.x, target.y, width, height});
    Layout layout{.number = laid_.size() - 1};
    Sprite::Cut& kept = sprite.last_cut;
    if (kept.width != width || kept.height != height || kept.laid != laid || kept.whole != whole) {
        kept.width = width, kept.height = height, kept.laid = laid, kept.whole = whole;
        kept.pieces.clear();
        cut_into(sprite, width, height, laid, whole, kept.pieces);
    }
    layout.pieces.assign(kept.pieces.begin(), kept.pieces.end());
    for (Piece& piece : layout.pieces) piece.to.x += target.x, piece.to.y += target.y;
    return layout;
}

Stroke& SoftwareBrush::next_stroke(Color color, Blend blend, const Sprite* sprite) {
    if (stroke_count_ == strokes_.size()) strokes_.emplace_back();
    Stroke& stroke = strokes_[stroke_count_++];
    stroke.clip = clip_, stroke.color = color, stroke.blend = blend;
    stroke.areas.clear(), stroke.pieces.clear();
    stroke.sprite = sprite, stroke.serial = sprite ? sprite->serial : 0;
    stroke.laid = {};
    stroke.light = light_map_.lighting();
    return stroke;
}

// Every stroke of the frame is painted again, but only within the damage regions.
std::span<const SDL_Rect> SoftwareBrush::paint_strokes() {
    const std::span<const Stroke> strokes{strokes_.data(), stroke_count_};
    const std::span<const SDL_Rect> damaged = damage_.regions(strokes, canvas_->width(), canvas_->height());
    if (!damaged.empty()) {
        canvas_->paint_only(damaged);
        for (std::size_t at = 0; at < strokes.size(); ++at) {
            if (strokes[at].light) {
                at = light_map_.paint(*canvas_, strokes, at);
                continue;
            }
            canvas_->clip_to(strokes[at].clip);
            paint_stroke(*canvas_, strokes[at]);
        }
    }
    damage_.keep(strokes_, std::exchange(stroke_count_, 0));
    return damaged;
}

} // namespace

std::unique_ptr<Brush> software_brush(std::function<SDL_Surface&()> surface, const std::filesystem::path& art_folder) {
    return std::make_unique<SoftwareBrush>(std::move(surface), art_folder);
}

} // namespace vandrel
