/*
 * Draws a frame's fills and pictures through an SDL renderer, with the pictures kept as textures
 * in a cache. start() opens a frame by emptying the list of laid-out pictures; lay_out() finds or
 * makes a texture, appends its four corners to that list and returns their index, from which lay()
 * draws. What is drawn between start_dark() and lift_dark() goes into a light map, which is then
 * multiplied over the window. finish() closes the frame and only then trims the cache, since the
 * list points into it.
 */
#include "platform/desktop/brush.hpp"

#include "engine/pixels.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace vandrel {

namespace {

using Kind = DrawCommand::Kind;

constexpr int largest_texture = 4096;

// The longest side, in pixels, of the texture that a graphics card gets for a picture shown this long.
int texture_side(double shown, double full) {
    while (full > 2 * shown && full > 2) full /= 2;
    // A side that was halved ends above the shown length and at most at twice it: 600 shown at 100
    // goes to 300, then 150, and stops. A length of zero still gives a side of at least 1.
    return std::clamp(static_cast<int>(std::ceil(full)), 1, largest_texture);
}

// A graphics card is left to stretch and turn textures, which are made in halvings of a picture's own size.
class CardBrush final : public Brush {
public:
    CardBrush(SDL_Renderer& renderer, const std::filesystem::path& art_folder)
        : renderer_(&renderer), sources_(art_folder) {}

    std::array<int, 2> start() override {
        int width = 0, height = 0;
        SDL_GetRendererOutputSize(renderer_, &width, &height);
        budget_ = screens_of_pictures * sizeof(Pixel) * width * height;
        whole_ = {0, 0, width, height};
        // A Layout's number is an index into this list, so layouts of an earlier frame mean
        // nothing from here on.
        shown_.clear();
        width_ = width, height_ = height;
        return {width, height};
    }

    Layout lay_out(const DrawCommand& command, const Transform& place, const Rect&, std::span<const SDL_Rect>) override;

    void clip_to(const SDL_Rect& area) override { SDL_RenderSetClipRect(renderer_, &area); }

    // Colours come here with their alpha not multiplied in, as SDL's own blend modes expect,
    // unlike those of the textures that upload() makes.
    void fill(std::span<const SDL_Rect> areas, Color color, Blend blend) override {
        SDL_SetRenderDrawBlendMode(renderer_, blend == Blend::add       ? SDL_BLENDMODE_ADD
                                              : blend == Blend::replace ? SDL_BLENDMODE_NONE
                                                                        : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, color.red, color.green, color.blue, color.alpha);
        SDL_RenderFillRects(renderer_, areas.data(), static_cast<int>(areas.size()));
    }

    void lay(const Layout& layout) override {
        // The corners run around the picture, so both triangles share the diagonal from corner 0
        // to corner 2.
        constexpr int triangles[]{0, 1, 2, 0, 2, 3};
        const Shown& shown = shown_[layout.number];
        SDL_RenderGeometry(renderer_, shown.texture, shown.corners.data(), 4, triangles, 6);
    }

    void start_dark(Color dark) override;
    void lift_dark() override;

    // The card paints every frame whole.
    std::span<const SDL_Rect> finish() override {
        // The flag is cleared for the next frame, and a frame that never called start_dark() gives
        // up the map.
        if (!std::exchange(darkened_, false)) light_map_.reset();
        // SDL may still hold drawing commands in a batch; they are sent before trimming can
        // destroy the textures they use.
        SDL_RenderFlush(renderer_);
        sprites_.trim(budget_);
        sprites_.forget_unused(picture_frames);
        sources_.finish();
        return {&whole_, 1};
    }

    void forget_made_pictures() override {
        // The corners in shown_ keep bare pointers to these textures, so nothing laid out before
        // this call may be laid after it.
        sprites_ = {};
        light_map_.reset();
    }
    std::size_t let_go() override { return sprites_.dropped() + sources_.let_go(); }

private:
    struct Sprite {
        Texture texture;
        int width = 0;
        int height = 0;

        std::size_t bytes() const { return sizeof(Pixel) * width * height; }
    };

    struct Shown {
        // Borrowed from the sprite in the cache, which owns it.
        SDL_Texture* texture;
        std::array<SDL_Vertex, 4> corners;
    };

    Sprite upload(const Bitmap& bitmap);

    // Not owned: it must outlive the brush, whose textures belong to it.
    SDL_Renderer* renderer_;
    Sources sources_;
    Cache<SpriteKey, Sprite> sprites_;
    std::size_t budget_ = 0;
    SDL_Rect whole_{};
    std::vector<Shown> shown_;
    int width_ = 0, height_ = 0;
    // The night's dark and the light on it, a texture as large as the screen that is drawn to, kept while the frames
    // have a dark.
    Texture light_map_;
    int map_width_ = 0, map_height_ = 0;
    bool darkened_ = false;
};

void CardBrush::start_dark(Color dark) {
    if (!light_map_ || map_width_ != width_ || map_height_ != height_) {
        light_map_.reset(
            checked(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_, height_),
                    "make the map of the dark"));
        // Multiplying means that white in the map leaves the window as it is and black blackens
        // it; a map value of 128 turns a 200 into about 100.
        SDL_SetTextureBlendMode(light_map_.get(), SDL_BLENDMODE_MOD);
        map_width_ = width_, map_height_ = height_;
    }
    darkened_ = true;
    SDL_SetRenderTarget(renderer_, light_map_.get());
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, dark.red, dark.green, dark.blue, 255);
    SDL_RenderClear(renderer_);
}

void CardBrush::lift_dark() {
    SDL_SetRenderTarget(renderer_, nullptr);
    // The copy has to reach the whole window, so no clip may remain from the drawing before the
    // dark.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderCopy(renderer_, light_map_.get(), nullptr, nullptr);
}

Layout CardBrush::lay_out(const DrawCommand& command, const Transform& place, const Rect&, std::span<const SDL_Rect>) {
    // The transform maps a unit square to the screen, so the lengths of its two axes are the shown
    // sides even when turned: a = 60 and b = 80 give a width of 100.
    const double shown_width = std::hypot(place.a, place.b), shown_height = std::hypot(place.c, place.d);
    // Letters are sharpest pixel for pixel; drawings get halvings of their own size, which last through a zoom.
    const bool text = command.kind == Kind::text;
    // With a box 300 wide, halving starts at 600, and every shown width from 75 up to just under
    // 150 gets the same 150 pixels, and so the same cached sprite. For text both lengths are
    // equal, so nothing is halved.
    const int width = texture_side(shown_width, text ? shown_width : 2 * command.box.width);
    const int height = texture_side(shown_height, text ? shown_height : 2 * command.box.height);
    // The key holds the texture's size instead of the full transform, so moving or turning a
    // picture does not by itself call for another texture.
    const Sprite& sprite = sprites_.get(Sources::key(command, {width, 0, 0, height}), [&] {
        return sources_.from_source(command, shown_height, [&](const Bitmap& source) {
            // A source smaller than the wanted size is uploaded as it is, and the card does the
            // enlarging.
            return upload(resized(source, std::min(width, source.width), std::min(height, source.height)));
        });
    });

    const Color tint = tint_of(command);
    const Color faded = tint * Color{tint.alpha, tint.alpha, tint.alpha};
    // Upright text starts at a rounded origin and spans exactly the texture's size, to the left or
    // upwards if mirrored. Other upright pictures have each corner rounded, so that two sharing an
    // edge still meet; turned ones keep their fractions.
    const auto corner = [&](float u, float v) {
        Point at = place.apply(Point{u, v});
        if (place.upright() && text)
            at = {nearest_pixel(place.tx) + std::copysign(u * width, place.a),
                  nearest_pixel(place.ty) + std::copysign(v * height, place.d)};
        else if (place.upright()) at = {nearest_pixel(at.x), nearest_pixel(at.y)};
        // With colours multiplied by their alpha, light is added by covering nothing.
        const SDL_Color colour{faded.red, faded.green, faded.blue, command.adds() ? Uint8{0} : faded.alpha};
        return SDL_Vertex{{static_cast<float>(at.x), static_cast<float>(at.y)}, colour, {u, v}};
    };
    shown_.push_back({sprite.texture.get(), {corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1)}});
    return {.number = shown_.size() - 1, .stretched = true};
}

CardBrush::Sprite CardBrush::upload(const Bitmap& bitmap) {
    const int width = bitmap.width, height = bitmap.height;
    Texture texture{
        checked(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_BGRA32, SDL_TEXTUREACCESS_STATIC, width, height),
                "make a texture")};
    SDL_UpdateTexture(texture.get(), nullptr, bitmap.pixels.data(), width * static_cast<int>(sizeof(Pixel)));
    // Colours are multiplied by their alpha.
    constexpr auto whole = SDL_BLENDFACTOR_ONE, rest = SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
    // The result is the source plus what its alpha leaves of the target: 100 with alpha 128 over
    // 200 gives about 200. With alpha 0 the target is kept in full, which is how lay_out() makes a
    // picture glow.
    SDL_SetTextureBlendMode(texture.get(), SDL_ComposeCustomBlendMode(whole, rest, SDL_BLENDOPERATION_ADD, whole, rest,
                                                                      SDL_BLENDOPERATION_ADD));
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    return {std::move(texture), width, height};
}

} // namespace

std::unique_ptr<Brush> card_brush(SDL_Renderer& renderer, const std::filesystem::path& art_folder) {
    return std::make_unique<CardBrush>(renderer, art_folder);
}

} // namespace vandrel
