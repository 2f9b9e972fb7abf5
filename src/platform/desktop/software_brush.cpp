#include "platform/desktop/brush.hpp"

#include "engine/pixels.hpp"
#include "platform/desktop/canvas.hpp"
#include "platform/desktop/resample.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <numbers>
#include <optional>
#include <tuple>
#include <utility>

namespace vandrel {

namespace {

using Kind = DrawCommand::Kind;

constexpr std::size_t shrunk_budget = 1 << 20;
// A picture shrunk to turn that no new picture needed for this many frames is shrunk again if it is ever needed.
constexpr unsigned shrunk_frames = 2 * ticks_per_second;
constexpr int steady_frames = 4;
constexpr Rect unit{0, 0, 1, 1};
// In radians: a quarter of a degree.
constexpr double turning_step = std::numbers::pi / 720;

// A picture larger than the screen is turned in steps, about its middle. Such a picture is a backdrop or a light,
// and when it turns slowly, as they do, a finer step would sample a screen's worth of it every frame for a change
// that can hardly be seen.
Transform in_turning_steps(const Transform& place) {
    const double angle = std::atan2(place.b, place.a);
    const double turn = std::round(angle / turning_step) * turning_step - angle;
    const Point middle = place.apply(Point{0.5, 0.5});
    return Transform::placed(middle, 1, 1, turn * 180 / std::numbers::pi) * Transform::placed({-middle.x, -middle.y}) *
           place;
}

// What of the first rectangles the second leave out.
std::vector<SDL_Rect> one_without_other(std::span<const SDL_Rect> one, std::span<const SDL_Rect> other) {
    const auto region = [](std::span<const SDL_Rect> areas, pixman_region32_t& out) {
        std::vector<pixman_box32_t> boxes;
        for (const SDL_Rect& area : areas)
            if (!SDL_RectEmpty(&area)) boxes.push_back({area.x, area.y, area.x + area.w, area.y + area.h});
        if (!pixman_region32_init_rects(&out, boxes.data(), static_cast<int>(boxes.size()))) throw std::bad_alloc();
    };
    pixman_region32_t first, second, rest;
    region(one, first);
    region(other, second);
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

// Without a graphics card, each picture is made in the shape in which it is shown, and pieces of it are copied and
// blended onto the window's pixels.
class SoftwareBrush final : public Brush {
public:
    SoftwareBrush(std::function<SDL_Surface&()> surface, const std::filesystem::path& art_folder)
        : surface_(std::move(surface)), sources_(art_folder) {}

    std::array<int, 2> start() override {
        SDL_Surface& surface = surface_();
        canvas_.emplace(surface);
        budget_ = screens_of_pictures * sizeof(Pixel) * surface.w * surface.h;
        laid_.clear();
        const std::tuple target{surface.pixels, surface.w, surface.h, surface.pitch};
        if (target != target_) last_strokes_.clear();
        target_ = target;
        return {surface.w, surface.h};
    }

    Layout lay_out(const DrawCommand& command, const Transform& place, const Rect& visible,
                   std::span<const SDL_Rect> open) override;
    void clip_to(const SDL_Rect& area) override { clip_ = area; }
    void fill(std::span<const SDL_Rect> areas, Color color, Blend blend) override {
        strokes_.push_back({.clip = clip_, .color = color, .blend = blend, .areas = {areas.begin(), areas.end()}});
    }
    void lay(const Layout& layout) override {
        const auto& [sprite, tint] = laid_[layout.number];
        strokes_.push_back(
            {.clip = clip_, .color = tint, .pieces = layout.pieces, .sprite = sprite, .serial = sprite->serial});
    }
    void finish() override;
    void forget_made_pictures() override {
        sprites_ = {}, shrunk_ = {}, last_turned_.clear();
        last_strokes_.clear();
    }
    void paint_whole_next() override { last_strokes_.clear(); }
    std::size_t let_go() override { return sprites_.dropped() + shrunk_.dropped() + sources_.let_go(); }

private:
    struct Sprite {
        Picture picture;
        // No two pictures made share it, so that a picture made anew in the same shape is told apart.
        std::uint64_t serial = 0;
        bool opaque = false;
        // The command's colour and opacity are already in the pixels.
        bool tinted = false;
        // Where there is anything to copy or to blend.
        std::vector<Band> bands;
        // Of a picture larger than the screen, where it was made, if not all of it: what nothing opaque covered,
        // from its corner. It is clear elsewhere.
        std::vector<SDL_Rect> made_in;
        // The pieces that it was last cut into, from its corner, and how it was laid then: laid alike, it is cut alike.
        // They are not counted in its size, which a cache holds fixed.
        struct Cut {
            int width = -1;
            int height = -1;
            Blend laid = Blend::over;
            bool whole = false;
            std::vector<Piece> pieces;
        };
        mutable Cut last_cut;

        int width() const { return picture.bitmap().width; }
        int height() const { return picture.bitmap().height; }
        std::size_t bytes() const { return picture.bitmap().bytes() + sizeof(Band) * bands.size(); }
    };

    Layout upright(const DrawCommand& command, const Transform& place);
    Layout turned(const DrawCommand& command, const Transform& place, const Rect& visible,
                  std::span<const SDL_Rect> open);
    Layout cut(const Sprite& sprite, const DrawCommand& command, const SDL_Rect& target);
    // The pieces of a sprite laid so, from its corner.
    static void cut_into(const Sprite& sprite, int width, int height, Blend laid, bool whole,
                         std::vector<Piece>& pieces);
    template <class Reshape, class MakeWarp = std::nullptr_t>
    const Sprite& sprite(const DrawCommand& command, Shape shape, double height, const SDL_Rect& target,
                         Reshape reshape, bool turns_large = false, MakeWarp warp = nullptr);
    // Lets go of the stalest pictures that this frame has not used, and unless it makes a new screen, that the last
    // frame has not used either, until a picture of this many bytes more fits the budget, or none is left to go. A
    // picture that takes over the pixels of another is not counted as made anew.
    void make_room(std::size_t bytes, bool takes_over);
    // Where `painted` is given, each row of the bitmap is clear outside its span.
    Sprite made(Bitmap bitmap, Color tint = {}, std::span<const Span> painted = {});
    Sprite made_warped(const Warp& warp, Color tint, std::optional<Sprite> before);
    bool tint_is_steady(const DrawCommand& command);

    // A fill or a picture laid, as the frame asks for it. What is painted is what every stroke of the frame paints
    // where the last frame's strokes differ, the rest of the window's pixels being as the last frame left them.
    struct Stroke {
        SDL_Rect clip{};
        Color color{};
        Blend blend = Blend::over;
        std::vector<SDL_Rect> areas;
        std::vector<Piece> pieces;
        const Sprite* sprite = nullptr;
        std::uint64_t serial = 0;

        // Whether it lays the same picture in the same place, glowing or not, or the same paint, within the same clip,
        // if perhaps not all the same parts of it: all that it lays of it, it lays alike.
        bool alike(const Stroke& other) const;
        // Where on the screen it may paint.
        void reach(std::vector<SDL_Rect>& out) const;
        // A glowing picture is added, all of it; any other is laid over or replaces.
        bool glows() const { return !pieces.empty() && pieces.front().blend == Blend::add; }
    };

    void paint_strokes();

    std::function<SDL_Surface&()> surface_;
    std::tuple<void*, int, int, int> target_{};
    SDL_Rect clip_{};
    std::vector<Stroke> strokes_, last_strokes_;
    // While the strokes are painted: where the two frames differ, and the runs of blocks that that touches.
    std::vector<SDL_Rect> changed_, runs_;
    std::vector<char> touched_;
    std::uint64_t made_ = 0;
    // While a frame is painted.
    std::optional<Canvas> canvas_;
    Sources sources_;
    // A picture at the size at which it turns, where that is smaller than its source, and where it holds paint.
    struct Shrunk {
        Shrunk(const Bitmap& source, int width, int height)
            : picture(width == source.width && height == source.height ? std::nullopt
                                                                       : std::optional{resized(source, width, height)}),
              blocks(picture ? *picture : source) {}

        std::optional<Bitmap> picture;
        PaintedBlocks blocks;

        std::size_t bytes() const { return (picture ? picture->bytes() : 0) + blocks.bytes(); }
    };

    // Pictures shrunk to the size at which they turn.
    Cache<std::tuple<std::string_view, int, int>, Shrunk> shrunk_;
    Cache<SpriteKey, Sprite> sprites_;
    std::size_t budget_ = 0;
    // Of the pictures that this frame has made, how many bytes are steps of a turning one, made over its last pixels.
    std::size_t taken_over_ = 0;
    // How many pictures this frame has made, such steps left out.
    int pictures_made_ = 0;
    // What the frame's layouts lay, and with what tint.
    std::vector<std::pair<const Sprite*, Color>> laid_;
    // While a picture larger than the screen is laid out: where it is to be made, from its corner, as rectangles and
    // as a region's boxes.
    struct Limit {
        std::vector<SDL_Rect> parts;
        std::vector<std::array<int, 4>> boxes;
    };
    const Limit* limit_ = nullptr;
    static Limit limited_to(std::vector<SDL_Rect> parts);
    // The last shape in which each picture larger than the screen was made to turn.
    std::map<std::string_view, SpriteKey> last_turned_;
    // For how many frames in a row a picture has had a colour and opacity, up to this frame and the last.
    std::map<std::tuple<std::string_view, int, int>, int> tint_ages_, last_tint_ages_;
};

Layout SoftwareBrush::lay_out(const DrawCommand& command, const Transform& place, const Rect& visible,
                              std::span<const SDL_Rect> open) {
    if (small_upright(place, canvas_->width(), canvas_->height())) return upright(command, place);
    return turned(command, place, visible, open);
}

void SoftwareBrush::finish() {
    paint_strokes();
    canvas_.reset();
    last_tint_ages_ = std::exchange(tint_ages_, {});
    sprites_.trim(budget_);
    taken_over_ = 0, pictures_made_ = 0;
    shrunk_.trim(shrunk_budget);
    sprites_.forget_unused(picture_frames);
    shrunk_.forget_unused(shrunk_frames);
    sources_.finish();
}

// One picture, made once, serves wherever it scrolls: its last row and column are left out when the neighbour has them.
Layout SoftwareBrush::upright(const DrawCommand& command, const Transform& place) {
    const SDL_Rect target = snap(place.apply(unit));
    if (SDL_RectEmpty(&target)) return {};
    const Shape shape{quarters(place.a), 0, 0, quarters(place.d)};
    const auto reshape = [&](const Bitmap& source) { return resized(source, shape[0] / 4.0, shape[3] / 4.0); };
    return cut(sprite(command, shape, std::abs(place.d), target, reshape), command, target);
}

// Also takes what is magnified far beyond the screen, of which only the visible part is made.
Layout SoftwareBrush::turned(const DrawCommand& command, const Transform& exact, const Rect& visible,
                             std::span<const SDL_Rect> open) {
    const bool huge = larger_than(exact, visible);
    const Transform place = huge ? in_turning_steps(exact) : exact;
    const Rect whole = place.apply(unit).grown(1);
    Rect made = huge ? on_whole_pixels(whole.intersected(visible)) : whole;
    if (made.empty()) return {};
    const Transform local = Transform::placed({-made.x, -made.y}) * place;
    const Rect area{0, 0, std::ceil(made.width), std::ceil(made.height)};
    // Where opaque paint covers a picture larger than the screen that turns behind scenery, it is left clear: each
    // step of its turn is made anew. One that does not turn is made whole once, however it scrolls.
    Limit limit;
    if (huge && !open.empty() && !place.upright()) {
        const SDL_Rect corner = snap(made);
        std::vector<SDL_Rect> parts;
        for (const SDL_Rect& part : open)
            if (const auto [x, y, w, h] = common(part, corner); w > 0 && h > 0)
                parts.push_back({x - corner.x, y - corner.y, w, h});
        limit = limited_to(std::move(parts));
    }
    const struct Limiting {
        const Limit*& limit;
        ~Limiting() { limit = nullptr; }
    } limiting{limit_ = limit.parts.empty() ? nullptr : &limit};
    const Shape shape{quarters(local.a), quarters(local.b),  quarters(local.c),
                      quarters(local.d), quarters(local.tx), quarters(local.ty)};
    // A picture that turns at one size is shrunk to it once, not on every frame.
    // So is where it holds paint, which a large one would otherwise be looked through for at every step of its turn.
    const auto warp = [&](const Bitmap& source) {
        if (command.kind != Kind::image) return Warp(source, local, area);
        const auto [width, height] = warp_size(source, local);
        const Shrunk& shrunk =
            shrunk_.get({command.image, width, height}, [&] { return Shrunk(source, width, height); });
        Warp made(shrunk.picture ? *shrunk.picture : source, shrunk.blocks, local, area);
        if (limit_) made.only_in(limit_->boxes);
        return made;
    };
    const auto reshape = [&](const Bitmap& source) {
        const Warp made = warp(source);
        Bitmap result(made.width(), made.height());
        made.draw(0, result);
        return result;
    };
    const SDL_Rect target = snap(made);
    return cut(sprite(command, shape, std::hypot(place.c, place.d), target, reshape, huge, warp), command, target);
}

SoftwareBrush::Limit SoftwareBrush::limited_to(std::vector<SDL_Rect> parts) {
    // As a region, in bands.
    Limit limit{.parts = one_without_other(parts, {})};
    for (const auto& [x, y, w, h] : limit.parts) limit.boxes.push_back({x, y, x + w, y + h});
    return limit;
}

// Only the columns of each band that hold paint are laid, less its wide clear runs, and of those the opaque ones
// replace what lies under them, which can then be left out.
Layout SoftwareBrush::cut(const Sprite& sprite, const DrawCommand& command, const SDL_Rect& target) {
    const Color tint = sprite.tinted ? Color{} : tint_of(command);
    const bool whole = tint.alpha == 255 && !command.glow;
    const Blend laid = command.glow ? Blend::add : sprite.opaque && whole ? Blend::replace : Blend::over;
    laid_.emplace_back(&sprite, tint);
    Layout layout{.number = laid_.size() - 1};
    const int width = std::min(target.w, sprite.width()), height = std::min(target.h, sprite.height());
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

void SoftwareBrush::cut_into(const Sprite& sprite, int width, int height, Blend laid, bool whole,
                             std::vector<Piece>& pieces) {
    const auto part = [&](int x, int y, int w, int h, Blend blend) {
        if (w > 0 && h > 0) pieces.push_back({{x, y, w, h}, {x, y, w, h}, blend});
    };
    if (sprite.bands.empty() || laid == Blend::replace) return part(0, 0, width, height, laid);

    // The columns where each band changes between blending, replacing and leaving out, from the first holding paint
    // to the last: each edge tells how the columns up to the next are laid.
    enum class Lay : char { blended, replaced, left_out };
    constexpr int most_runs = Band::most_solid + Band::most_clear;
    const auto columns = [&](const Band& band) {
        const auto in = [&](int x) { return std::min(x, width); };
        std::array<std::pair<Band::Run, Lay>, most_runs> runs{};
        int count = 0;
        for (int run = 0; whole && run < band.solids; ++run) runs[count++] = {band.solid[run], Lay::replaced};
        for (int run = 0; run < band.clears; ++run) runs[count++] = {band.clear[run], Lay::left_out};
        // Each kind is in order already.
        if (count > band.clears && band.clears > 0) std::sort(runs.begin(), runs.begin() + count);
        std::array<std::pair<int, Lay>, 2 + 2 * most_runs> edges{};
        edges.fill({in(band.last), Lay::left_out});
        edges[0] = {in(band.first), Lay::blended};
        for (int run = 0; run < count; ++run) {
            edges[1 + 2 * run] = {in(runs[run].first.first), runs[run].second};
            edges[2 + 2 * run] = {in(runs[run].first.last), Lay::blended};
        }
        return edges;
    };
    const auto shown = [&](std::size_t index) {
        return index < sprite.bands.size() && index * band_rows < static_cast<std::size_t>(height);
    };
    auto next_edges = columns(sprite.bands[0]);
    for (std::size_t index = 0; shown(index);) {
        // Bands alike are laid as one.
        const auto edges = next_edges;
        const int y = static_cast<int>(index * band_rows);
        while (shown(++index) && (next_edges = columns(sprite.bands[index])) == edges) {
        }
        const int rows = std::min(static_cast<int>(index * band_rows), height) - y;
        for (std::size_t edge = 0; edge + 1 < edges.size(); ++edge) {
            const auto [x, lay] = edges[edge];
            if (lay != Lay::left_out)
                part(x, y, edges[edge + 1].first - x, rows, lay == Lay::replaced ? Blend::replace : laid);
        }
    }
}

// The picture of a command in one shape. `height` is how many pixels high the command is shown.
template <class Reshape, class MakeWarp>
const SoftwareBrush::Sprite& SoftwareBrush::sprite(const DrawCommand& command, Shape shape, double height,
                                                   const SDL_Rect& target, Reshape reshape, bool turns_large,
                                                   MakeWarp warp) {
    const Color tint = command.kind == Kind::image && tint_is_steady(command) ? command.color : Color{};
    const SpriteKey key = Sources::key(command, shape, tint);
    // A tint is laid over the whole picture as it is made.
    if (tint != Color{}) limit_ = nullptr;
    // A picture made only where it was open before is made further where more of it is open now.
    if constexpr (!std::is_null_pointer_v<MakeWarp>) {
        if (Sprite* kept = sprites_.find(key); kept && !kept->made_in.empty()) {
            Bitmap& pixels = kept->picture.bitmap();
            const std::vector<SDL_Rect> wanted =
                limit_ ? limit_->parts : std::vector{SDL_Rect{0, 0, pixels.width, pixels.height}};
            if (const std::vector<SDL_Rect> missing = one_without_other(wanted, kept->made_in); !missing.empty()) {
                const Limit more = limited_to(missing);
                const Limit* const limit = std::exchange(limit_, &more);
                sources_.from_source(command, height, [&](const Bitmap& source) {
                    warp(source).draw(0, pixels);
                    return 0;
                });
                limit_ = limit;
                kept->made_in.insert(kept->made_in.end(), missing.begin(), missing.end());
                kept->made_in = limit_ ? one_without_other(kept->made_in, {}) : std::vector<SDL_Rect>{};
                kept->bands = bands_of(pixels);
                kept->last_cut = {};
            }
        }
    }
    const auto make = [&] {
        const std::size_t bytes =
            sizeof(Pixel) * static_cast<std::size_t>(target.w) * static_cast<std::size_t>(target.h);
        // A picture larger than the screen that turns takes over the pixels of the shape that it had before, which
        // then take no room of their own. Smaller ones are left to make their own: the same picture often turns in
        // several places at once, and one of them would take the pixels of another that it needs.
        const bool steps = turns_large && command.kind == Kind::image;
        std::optional<Sprite> before;
        if (steps) {
            if (const auto last = last_turned_.find(command.image); last != last_turned_.end())
                before = sprites_.take_unused(last->second);
            last_turned_[command.image] = key;
        }
        make_room(bytes, before.has_value());
        if (!before) ++pictures_made_;
        return sources_.from_source(command, height, [&](const Bitmap& source) {
            if constexpr (std::is_null_pointer_v<MakeWarp>) return made(reshape(source), tint);
            else {
                if (!steps) return made(reshape(source), tint);
                const bool taken_over = before.has_value();
                Sprite step = made_warped(warp(source), tint, std::move(before));
                if (taken_over) taken_over_ += step.bytes();
                if (limit_) step.made_in = limit_->parts;
                return step;
            }
        });
    };
    return sprites_.get(key, make);
}

// What the last frames showed and this one does not goes as soon as a new picture needs its room, before the picture
// is made, not once it is there: a new screen, or a colour that has lasted, makes a screen's worth at once. Where this
// frame has made that much anew, or, once it has made four pictures before this one, a quarter of it while the pictures
// that it has found kept hold less than half as much, it is taken for a new screen, whose pictures are mostly not those
// of the last frame: then what this frame has not used yet goes, the stalest first, even if the last frame showed it.
// The steps of a turning picture, made over its last pixels, are not counted. Nor are a few pictures that change on
// every frame enough: under more pictures than the budget holds, the last frame's that they let go of would be made
// again, each letting go of the next.
void SoftwareBrush::make_room(std::size_t bytes, bool takes_over) {
    const std::size_t screen = budget_ / screens_of_pictures, room = budget_ - std::min(bytes, budget_);
    const std::size_t made = sprites_.made() - std::min(taken_over_, sprites_.made()) + (takes_over ? 0 : bytes);
    const std::size_t kept = sprites_.used() - sprites_.made();
    if (made >= screen || (pictures_made_ >= 4 && made >= screen / 4 && 2 * kept < made)) sprites_.fit(room);
    else sprites_.fit_sparing_last(room);
}

// Each step of a large turning picture is made over the pixels of its last step. What shows of it grows and shrinks
// a little as it turns, so its pixels are given a little room to grow: new pages for every step cost more than
// painting it.
SoftwareBrush::Sprite SoftwareBrush::made_warped(const Warp& warp, Color tint, std::optional<Sprite> before) {
    const int width = warp.width(), height = warp.height();
    const std::size_t count = static_cast<std::size_t>(width) * height;
    Bitmap picture(0, 0);
    if (before) picture = before->picture.release();
    before.reset();
    if (picture.pixels.capacity() < count) {
        picture.pixels = {};
        picture.pixels.reserve(count + count / 16);
    }
    // Cleared as bytes, which costs much less than clearing it a pixel at a time.
    picture.pixels.resize(count);
    std::memset(static_cast<void*>(picture.pixels.data()), 0, count * sizeof(Pixel));
    picture.width = width, picture.height = height;
    // Where the step was drawn, so that only there is its paint looked for.
    std::vector<Span> written;
    warp.draw(0, picture, &written);
    return made(std::move(picture), tint, written);
}

// Tinting or fading costs a multiplication for every pixel painted, so a lasting tint gets a picture of its own.
bool SoftwareBrush::tint_is_steady(const DrawCommand& command) {
    if (command.color == Color{}) return false;
    const std::tuple key{command.image, hex_of(command.color), int{command.color.alpha}};
    return (tint_ages_[key] = last_tint_ages_[key] + 1) >= steady_frames;
}

SoftwareBrush::Sprite SoftwareBrush::made(Bitmap bitmap, Color tint, std::span<const Span> painted) {
    bitmap = tinted(std::move(bitmap), tint);
    const bool opaque = bitmap.opaque();
    std::vector<Band> bands = bands_of(bitmap, painted);
    return {.picture = Picture(std::move(bitmap)),
            .serial = ++made_,
            .opaque = opaque,
            .tinted = tint != Color{},
            .bands = bands};
}

bool SoftwareBrush::Stroke::alike(const Stroke& other) const {
    // Where a picture's pieces are laid from, or the box that holds all of a fill: many fills share a colour.
    const auto place = [](const Stroke& stroke) {
        if (!stroke.pieces.empty()) {
            const Piece& piece = stroke.pieces.front();
            return SDL_Rect{piece.to.x - piece.from.x, piece.to.y - piece.from.y, 0, 0};
        }
        SDL_Rect bound = stroke.areas.empty() ? SDL_Rect{} : stroke.areas.front();
        for (const SDL_Rect& area : stroke.areas) SDL_UnionRect(&bound, &area, &bound);
        return bound;
    };
    const auto same = [](const SDL_Rect& one, const SDL_Rect& another) {
        return one.x == another.x && one.y == another.y && one.w == another.w && one.h == another.h;
    };
    return serial == other.serial && color == other.color && blend == other.blend && same(clip, other.clip) &&
           pieces.empty() == other.pieces.empty() && glows() == other.glows() && same(place(*this), place(other));
}

void SoftwareBrush::Stroke::reach(std::vector<SDL_Rect>& out) const {
    for (const SDL_Rect& area : areas) out.push_back(common(area, clip));
    for (const Piece& piece : pieces) out.push_back(common(piece.to, clip));
}

// Walks this frame's strokes beside the last frame's, in order. A pixel that only strokes found in both touch, in the
// same order, comes out as it did: each pixel's strokes start with one that replaces it. Strokes that are only in
// one of the two frames mark where the window is painted again, in blocks.
void SoftwareBrush::paint_strokes() {
    constexpr std::size_t looked_ahead = 16;
    // Smaller blocks follow the slanting edges of the sun's rays and the sails of a windmill more closely, for a few
    // more calls to lay them.
    constexpr int block = 16;
    const int width = canvas_->width(), height = canvas_->height();
    std::vector<SDL_Rect>& changed = changed_;
    changed.clear();
    if (last_strokes_.empty()) changed.push_back({0, 0, width, height});
    else {
        std::size_t last = 0;
        for (const Stroke& stroke : strokes_) {
            const std::size_t end = std::min(last_strokes_.size(), last + looked_ahead);
            std::size_t found = last;
            while (found < end && !last_strokes_[found].alike(stroke)) ++found;
            if (found == end) {
                stroke.reach(changed);
                continue;
            }
            for (; last < found; ++last) last_strokes_[last].reach(changed);
            // A picture that stays is cut otherwise only where what lies over it changes, which is painted again as
            // it is.
            last = found + 1;
        }
        for (; last < last_strokes_.size(); ++last) last_strokes_[last].reach(changed);
    }
    // The blocks of the window that anything changed touches, in runs along each row of blocks.
    const int columns = (width + block - 1) / block, rows = (height + block - 1) / block;
    std::vector<char>& touched = touched_;
    touched.assign(static_cast<std::size_t>(columns) * rows, 0);
    for (const SDL_Rect& area : changed) {
        const SDL_Rect shown = common(area, {0, 0, width, height});
        if (SDL_RectEmpty(&shown)) continue;
        for (int y = shown.y / block; y <= (shown.y + shown.h - 1) / block; ++y)
            for (int x = shown.x / block; x <= (shown.x + shown.w - 1) / block; ++x)
                touched[static_cast<std::size_t>(y) * columns + x] = 1;
    }
    std::vector<SDL_Rect>& runs = runs_;
    runs.clear();
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns;) {
            if (!touched[static_cast<std::size_t>(y) * columns + x]) {
                ++x;
                continue;
            }
            const int first = x;
            while (x < columns && touched[static_cast<std::size_t>(y) * columns + x]) ++x;
            runs.push_back(common({first * block, y * block, (x - first) * block, block}, {0, 0, width, height}));
        }
    if (!runs.empty()) {
        canvas_->paint_only(runs);
        for (const Stroke& stroke : strokes_) {
            canvas_->clip_to(stroke.clip);
            if (stroke.sprite) canvas_->lay(stroke.sprite->picture, stroke.pieces, stroke.color);
            else canvas_->fill(stroke.areas, stroke.color, stroke.blend);
        }
    }
    for (Stroke& stroke : strokes_) stroke.sprite = nullptr;
    last_strokes_ = std::exchange(strokes_, {});
}

} // namespace

std::unique_ptr<Brush> software_brush(std::function<SDL_Surface&()> surface, const std::filesystem::path& art_folder) {
    return std::make_unique<SoftwareBrush>(std::move(surface), art_folder);
}

} // namespace vandrel
