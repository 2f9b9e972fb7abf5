#include "platform/desktop/painter.hpp"

#include "engine/pixels.hpp"
#include "platform/desktop/cover.hpp"

#include <algorithm>
#include <cmath>
#include <malloc.h>
#include <numbers>
#include <type_traits>
#include <utility>

namespace vandrel {

namespace {

using Kind = DrawCommand::Kind;

constexpr std::size_t decoded_budget = 6 << 20;
constexpr std::size_t shrunk_budget = 1 << 20;
// A picture that no new texture needed for this many frames is read again from its file if it is ever needed.
constexpr unsigned decoded_frames = 2 * ticks_per_second;
constexpr std::size_t screens_of_textures = 4;
// A texture that was not shown for this many frames is made again if it is ever shown again.
constexpr unsigned texture_frames = 5 * ticks_per_second;
constexpr int steady_frames = 4;
constexpr int largest_texture = 4096;
constexpr Rect unit{0, 0, 1, 1};
constexpr int own_pages_from = 256 << 10;
constexpr int large_fill = 1 << 16;
constexpr std::size_t few_parts = 8;
// In radians: a quarter of a degree.
constexpr double turning_step = std::numbers::pi / 720;

SDL_Rect snap(const Rect& box) {
    const auto [x, y, width, height] = on_whole_pixels(box);
    return {static_cast<int>(x), static_cast<int>(y), static_cast<int>(width), static_cast<int>(height)};
}

Rect rect_of(const SDL_Rect& box) {
    return {static_cast<double>(box.x), static_cast<double>(box.y), static_cast<double>(box.w),
            static_cast<double>(box.h)};
}

// Rounded away from zero, so that a texture is never short of its place.
int quarters(double length) {
    return static_cast<int>(std::copysign(std::ceil(std::abs(length) * 4 - 1e-6), length));
}

// Text has its colours in its texture.
Color tint_of(const DrawCommand& command) {
    return command.kind == Kind::text ? Color{.alpha = command.color.alpha} : command.color;
}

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

// The longest side, in pixels, of the texture that a graphics card gets for a picture shown this long.
int texture_side(double shown, double full) {
    while (full > 2 * shown && full > 2) full /= 2;
    return std::clamp(static_cast<int>(std::ceil(full)), 1, largest_texture);
}

SDL_Rect common(const SDL_Rect& one, const SDL_Rect& other) {
    SDL_Rect both{};
    return SDL_IntersectRect(&one, &other, &both) ? both : SDL_Rect{};
}

bool larger_than(const Transform& place, const Rect& visible) {
    const Rect whole = place.apply(unit).grown(1);
    return whole.width > visible.width || whole.height > visible.height;
}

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

} // namespace

// Leaves out what a later command covers with opaque paint, so that a frame of layered scenery paints most pixels of
// the screen once.
void Painter::hide_covered(std::vector<Job>& jobs, int width, int height) {
    Cover cover(width, height);
    std::vector<SDL_Rect> open;
    for (auto job = jobs.rbegin(); job != jobs.rend(); ++job) {
        const DrawCommand& command = *job->command;
        if (job->made_when_covered) {
            open.clear();
            cover.uncovered(job->clip, open);
            if (open.empty()) continue;
            const SDL_Rect made = in_blocks(open, job->clip);
            job->copy = copy_turned(command, job->place, rect_of(made));
        }
        if (!job->copy) {
            if (command.kind != Kind::fill || !job->place.upright()) continue;
            const SDL_Rect target = common(snap(job->place.apply(unit)), job->clip);
            // Looking for what covers a small fill costs more than filling it.
            if (target.w * target.h >= large_fill) {
                cover.uncovered(target, job->areas);
                job->covered = job->areas.empty();
                // Where the edges of what covers it are ragged, what is left open of an opaque fill is many thin
                // parts, which cost more to lay than all of it. A shade costs more to blend over what is covered.
                const bool opaque = command.color.alpha == 255 && !command.glow;
                if (opaque && job->areas.size() > few_parts) job->areas.clear();
            }
            if (command.color.alpha == 255 && !command.glow) cover.add(target);
            continue;
        }
        std::vector<Piece> shown;
        for (const Piece& piece : job->copy->pieces) {
            open.clear();
            cover.uncovered(common(piece.to, job->clip), open);
            for (const SDL_Rect& to : open) {
                const SDL_Rect from{piece.from.x + to.x - piece.to.x, piece.from.y + to.y - piece.to.y, to.w, to.h};
                shown.push_back({from, to, piece.mode});
            }
        }
        for (const Piece& piece : shown)
            if (piece.mode == Canvas::Mode::cover) cover.add(piece.to);
        job->copy->pieces = std::move(shown);
    }
    ground_.clear();
    cover.uncovered({0, 0, width, height}, ground_);
}

Painter::Painter(Target target, std::filesystem::path art_folder)
    : software_(target.index() == 1), art_folder_(std::move(art_folder)), lettering_(art_folder_ / "font.otf") {
    if (software_) surface_ = std::get<1>(std::move(target));
    else renderer_ = std::get<0>(target);
    // In software a new picture of nearly a screen's size is made every frame for what turns. Once such a picture is
    // freed, the C library would raise the size from which memory gets pages of its own, and keep the next ones in
    // the heap, which then holds tens of MiB that it never gives back.
    if (software_) mallopt(M_MMAP_THRESHOLD, own_pages_from);
}

void Painter::paint(const DrawList& list, Rect view) {
    int width = 0, height = 0;
    if (software_) {
        SDL_Surface& surface = surface_();
        canvas_.emplace(surface);
        width = surface.w, height = surface.h;
    } else {
        SDL_GetRendererOutputSize(renderer_, &width, &height);
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
    const Transform to_pixels = letterbox(view, width, height);
    const std::size_t screen = sizeof(Pixel) * width * height;
    texture_budget_ = screens_of_textures * screen;
    std::vector<Job> jobs;
    for (const DrawCommand& command : list) {
        const Rect box = command.kind == Kind::text ? Lettering::box_of(command) : command.box;
        const Transform place = to_pixels * command.transform * Transform{box.width, 0, 0, box.height, box.x, box.y};
        const Rect visible = to_pixels.apply(command.crop ? command.crop->intersected(view) : view);
        if (command.color.alpha == 0 || place.flat() || !place.apply(unit).overlaps(visible)) continue;
        const SDL_Rect clip = snap(visible);
        if (SDL_RectEmpty(&clip)) continue;

        Job& job = jobs.emplace_back(Job{&command, place, clip, {}});
        if ((command.kind == Kind::fill && place.upright()) || !software_) continue;
        if (const Rect whole = place.apply(unit); place.upright() && whole.width * whole.height <= 2.0 * width * height)
            job.copy = copy_upright(command, place);
        else if (larger_than(place, visible)) job.made_when_covered = true;
        else job.copy = copy_turned(command, place, visible);
    }
    // The bare ground is laid only where nothing opaque will cover it.
    ground_ = {{0, 0, width, height}};
    if (software_) {
        hide_covered(jobs, width, height);
        for (const SDL_Rect& area : ground_) canvas_->fill(area, bare_ground, Canvas::Mode::cover);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, bare_ground.red, bare_ground.green, bare_ground.blue, 255);
        SDL_RenderFillRects(renderer_, ground_.data(), static_cast<int>(ground_.size()));
    }
    for (const Job& job : jobs) {
        if (software_) canvas_->clip_to(job.clip);
        else SDL_RenderSetClipRect(renderer_, &job.clip);
        if (job.copy) draw(*job.copy);
        else if (job.made_when_covered || job.covered) continue;
        else if (job.command->kind == Kind::fill && job.place.upright()) fill(*job.command, job.place, job.areas);
        else stretch(*job.command, job.place);
    }
    canvas_.reset();
    if (!software_) SDL_RenderFlush(renderer_);
    last_tint_ages_ = std::exchange(tint_ages_, {});
    sprites_.trim(texture_budget_);
    decoded_.trim(decoded_budget);
    shrunk_.trim(shrunk_budget);
    sprites_.forget_unused(texture_frames);
    decoded_.forget_unused(decoded_frames);
    shrunk_.forget_unused(decoded_frames);
    forgotten_ += sprites_.dropped() + decoded_.dropped() + shrunk_.dropped();
    // Once a screen's worth has been let go of, mostly what the last scene left, the C library is asked to give back
    // the free pages in its heap, which it would otherwise keep.
    if (forgotten_ >= screen) {
        malloc_trim(0);
        forgotten_ = 0;
    }
}

void Painter::fill(const DrawCommand& command, const Transform& place, std::span<const SDL_Rect> areas) {
    const auto [red, green, blue, alpha] = command.color;
    const SDL_Rect target = snap(place.apply(unit));
    if (SDL_RectEmpty(&target)) return;
    if (areas.empty()) areas = {&target, 1};
    if (software_) {
        const auto mode = command.glow ? Canvas::Mode::add : alpha == 255 ? Canvas::Mode::cover : Canvas::Mode::blend;
        for (const SDL_Rect& area : areas) canvas_->fill(area, command.color, mode);
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, command.glow   ? SDL_BLENDMODE_ADD
                                          : alpha == 255 ? SDL_BLENDMODE_NONE
                                                         : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, red, green, blue, alpha);
    SDL_RenderFillRects(renderer_, areas.data(), static_cast<int>(areas.size()));
}

// One picture, made once, serves wherever it scrolls: its last row and column are left out when the neighbour has them.
Painter::Copy Painter::copy_upright(const DrawCommand& command, const Transform& place) {
    const SDL_Rect target = snap(place.apply(unit));
    if (SDL_RectEmpty(&target)) return {};
    const Shape shape{quarters(place.a), 0, 0, quarters(place.d)};
    const auto reshape = [&](const Bitmap& source) { return resized(source, shape[0] / 4.0, shape[3] / 4.0); };
    return copy(sprite(command, shape, std::abs(place.d), reshape), command, target);
}

// Also takes what is magnified far beyond the screen, of which only the visible part is made.
Painter::Copy Painter::copy_turned(const DrawCommand& command, const Transform& exact, const Rect& visible) {
    const bool huge = larger_than(exact, visible);
    const Transform place = huge ? in_turning_steps(exact) : exact;
    const Rect whole = place.apply(unit).grown(1);
    Rect made = huge ? on_whole_pixels(whole.intersected(visible)) : whole;
    if (made.empty()) return {};
    // The corners of a turning picture sweep across the screen, and the pixels made for it keep one size as long
    // as they stay within the same blocks.
    if (huge) made = rect_of(in_blocks({snap(made)}, snap(visible)));
    const Transform local = Transform::placed({-made.x, -made.y}) * place;
    const Rect area{0, 0, std::ceil(made.width), std::ceil(made.height)};
    const Shape shape{quarters(local.a), quarters(local.b),  quarters(local.c),
                      quarters(local.d), quarters(local.tx), quarters(local.ty)};
    // A picture that turns at one size is shrunk to it once, not on every frame.
    const auto warp = [&](const Bitmap& source) {
        const auto [width, height] = warp_size(source, local);
        if (command.kind != Kind::image || (width == source.width && height == source.height))
            return Warp(source, local, area);
        const Bitmap& small =
            shrunk_.get({command.image, width, height}, [&] { return resized(source, width, height); });
        return Warp(small, local, area);
    };
    const auto reshape = [&](const Bitmap& source) {
        const Warp made = warp(source);
        Bitmap result(made.width(), made.height());
        made.draw(0, result);
        return result;
    };
    return copy(sprite(command, shape, std::hypot(place.c, place.d), reshape, huge, warp), command, snap(made));
}

// Only the columns of each band that hold paint are drawn, and of those the opaque ones are copied over what lies under
// them, which is then left out.
Painter::Copy Painter::copy(const Sprite& sprite, const DrawCommand& command, const SDL_Rect& target) {
    // What the last frames showed and this one does not goes as soon as the new pictures need its room, not only
    // once the frame is painted: a new screen, or a colour that has lasted, makes a screen's worth at once. Where this
    // frame has made that much anew, it is taken for a new screen, whose pictures are mostly not those of the last
    // frame: then what this frame has not used yet goes, the stalest first, even if the last frame showed it.
    if (sprites_.made() >= texture_budget_ / screens_of_textures) sprites_.fit(texture_budget_);
    else sprites_.fit_sparing_last(texture_budget_);
    const Color tint = sprite.tinted ? Color{} : tint_of(command);
    const bool whole = tint.alpha == 255 && !command.glow;
    using Mode = Canvas::Mode;
    const Mode cover = command.glow ? Mode::add : sprite.opaque && whole ? Mode::cover : Mode::blend;
    Copy copy{&sprite.picture, tint, {}};
    const int width = std::min(target.w, sprite.width), height = std::min(target.h, sprite.height);
    const auto part = [&](int x, int y, int w, int h, Mode mode) {
        if (w > 0 && h > 0) copy.pieces.push_back({{x, y, w, h}, {target.x + x, target.y + y, w, h}, mode});
    };
    if (sprite.bands.empty() || cover == Mode::cover) {
        part(0, 0, width, height, cover);
        return copy;
    }

    // The columns where each band changes between blending and copying, the first and the last holding paint.
    const auto columns = [&](const Band& band) {
        const auto in = [&](int x) { return std::min(x, width); };
        std::array<int, 2 + 2 * Band::most_solid> edges{};
        edges.fill(in(band.last));
        edges[0] = in(band.first);
        for (int run = 0; whole && run < band.solids; ++run)
            edges[1 + 2 * run] = in(band.solid[run].first), edges[2 + 2 * run] = in(band.solid[run].last);
        return edges;
    };
    for (std::size_t index = 0; index * band_rows < static_cast<std::size_t>(height);) {
        // Bands alike are drawn as one.
        const auto edges = columns(sprite.bands[index]);
        const int y = static_cast<int>(index * band_rows);
        while (++index < sprite.bands.size() && index * band_rows < static_cast<std::size_t>(height) &&
               columns(sprite.bands[index]) == edges) {
        }
        const int rows = std::min(static_cast<int>(index * band_rows), height) - y;
        for (std::size_t edge = 0; edge + 1 < edges.size(); ++edge)
            part(edges[edge], y, edges[edge + 1] - edges[edge], rows, edge % 2 ? Mode::cover : cover);
    }
    return copy;
}

void Painter::draw(const Copy& copy) {
    for (const auto& [from, to, mode] : copy.pieces) canvas_->copy(*copy.picture, from, to, copy.tint, mode);
}

void Painter::stretch(const DrawCommand& command, const Transform& place) {
    const double shown_width = std::hypot(place.a, place.b), shown_height = std::hypot(place.c, place.d);
    // Letters are sharpest pixel for pixel; drawings get halvings of their own size, which last through a zoom.
    const bool text = command.kind == Kind::text;
    const int width = texture_side(shown_width, text ? shown_width : 2 * command.box.width);
    const int height = texture_side(shown_height, text ? shown_height : 2 * command.box.height);
    const auto reshape = [&](const Bitmap& source) {
        return resized(source, std::min(width, source.width), std::min(height, source.height));
    };
    SDL_Texture* texture = sprite(command, {width, 0, 0, height}, shown_height, reshape).texture.get();

    const Color tint = tint_of(command);
    const Color faded = tint * Color{tint.alpha, tint.alpha, tint.alpha};
    const auto corner = [&](float u, float v) {
        Point at = place.apply(Point{u, v});
        if (place.upright() && text)
            at = {nearest_pixel(place.tx) + std::copysign(u * width, place.a),
                  nearest_pixel(place.ty) + std::copysign(v * height, place.d)};
        else if (place.upright()) at = {nearest_pixel(at.x), nearest_pixel(at.y)};
        // With colours multiplied by their alpha, light is added by covering nothing.
        const SDL_Color colour{faded.red, faded.green, faded.blue, command.glow ? Uint8{0} : faded.alpha};
        return SDL_Vertex{{static_cast<float>(at.x), static_cast<float>(at.y)}, colour, {u, v}};
    };
    const SDL_Vertex corners[]{corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1)};
    constexpr int triangles[]{0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, texture, corners, 4, triangles, 6);
}

// The texture of a command in one shape. `height` is how many pixels high the command is shown.
template <class Reshape, class MakeWarp>
const Painter::Sprite& Painter::sprite(const DrawCommand& command, Shape shape, double height, Reshape reshape,
                                       bool turns_large, MakeWarp warp) {
    if (command.kind == Kind::fill)
        return sprites_.get({shape}, [&] { return upload(reshape(Bitmap(1, 1, {255, 255, 255, 255}))); });
    if (command.kind == Kind::text) {
        const SpriteKey key{
            shape, {}, command.text, {hex_of(command.color), command.outline ? hex_of(*command.outline) : -1}};
        const double shown_size = height * command.box.height / Lettering::box_of(command).height;
        return sprites_.get(key, [&] { return upload(reshape(lettering_.draw(command, shown_size))); });
    }
    const Color tint = software_ && tint_is_steady(command) ? command.color : Color{};
    const SpriteKey key{shape, command.image, {}, {hex_of(tint), tint.alpha}};
    return sprites_.get(key, [&] {
        // However many pictures a screen needs, it is never more than the budget and one picture that are decoded at
        // once.
        const Bitmap& source = decoded_.get(command.image, [&] { return load_png(art_folder_ / command.image); });
        decoded_.squeeze(decoded_budget);
        if constexpr (std::is_null_pointer_v<MakeWarp>) return upload(reshape(source), tint);
        else if (!turns_large) return upload(reshape(source), tint);
        // A picture larger than the screen that turns takes over the pixels of the shape that it had before. Smaller
        // ones are left to make their own: the same picture often turns in several places at once, and one of them
        // would take the pixels of another that it needs.
        std::optional<Sprite> before;
        if (const auto last = last_turned_.find(command.image); last != last_turned_.end())
            before = sprites_.take_unused(last->second);
        last_turned_[command.image] = key;
        if constexpr (!std::is_null_pointer_v<MakeWarp>) return upload_warped(warp(source), tint, std::move(before));
    });
}

// Each step of a large turning picture is made over the pixels of its last step, where that had the same size.
Painter::Sprite Painter::upload_warped(const Warp& warp, Color tint, std::optional<Sprite> before) {
    const int width = warp.width(), height = warp.height();
    Bitmap picture(0, 0);
    if (before && before->width == width && before->height == height) {
        picture = std::move(before->picture);
        std::ranges::fill(picture.pixels, Pixel{});
    }
    before.reset();
    if (picture.pixels.empty()) picture = Bitmap(width, height);
    warp.draw(0, picture);
    return upload(std::move(picture), tint);
}

// Tinting or fading costs a multiplication for every pixel painted, so a lasting tint gets a picture of its own.
bool Painter::tint_is_steady(const DrawCommand& command) {
    if (command.color == Color{}) return false;
    const std::tuple key{command.image, hex_of(command.color), int{command.color.alpha}};
    return (tint_ages_[key] = last_tint_ages_[key] + 1) >= steady_frames;
}

Painter::Sprite Painter::upload(Bitmap bitmap, Color tint) {
    bitmap = tinted(std::move(bitmap), tint);
    const int width = bitmap.width, height = bitmap.height;
    if (software_) {
        const bool opaque = bitmap.opaque();
        std::vector<Band> bands = bands_of(bitmap);
        return {.picture = std::move(bitmap),
                .width = width,
                .height = height,
                .opaque = opaque,
                .tinted = tint != Color{},
                .bands = std::move(bands)};
    }
    Texture texture{
        checked(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_BGRA32, SDL_TEXTUREACCESS_STATIC, width, height),
                "make a texture")};
    SDL_UpdateTexture(texture.get(), nullptr, bitmap.pixels.data(), width * static_cast<int>(sizeof(Pixel)));
    blend_as_painted(texture.get());
    return {.texture = std::move(texture), .width = width, .height = height, .tinted = tint != Color{}};
}

// Colours are multiplied by their alpha.
void Painter::blend_as_painted(SDL_Texture* texture) const {
    constexpr auto whole = SDL_BLENDFACTOR_ONE, rest = SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
    SDL_SetTextureBlendMode(
        texture, SDL_ComposeCustomBlendMode(whole, rest, SDL_BLENDOPERATION_ADD, whole, rest, SDL_BLENDOPERATION_ADD));
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
}

} // namespace vandrel
