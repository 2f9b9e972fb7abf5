#include "platform/desktop/canvas.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <utility>

namespace vandrel {

namespace {

static_assert(sizeof(Pixel) == 4 && alignof(Pixel) == alignof(std::uint32_t), "pixman reads a bitmap as words");

// pixman names a format by the word that its four bytes make, and a Pixel's bytes are blue, green, red and alpha.
constexpr pixman_format_code_t bgra_bytes =
    std::endian::native == std::endian::little ? PIXMAN_a8r8g8b8 : PIXMAN_b8g8r8a8;

constexpr int tinted_rows = 16;

pixman_op_t op_of(Blend blend) {
    switch (blend) {
    case Blend::replace: return PIXMAN_OP_SRC;
    case Blend::over: return PIXMAN_OP_OVER;
    case Blend::add: return PIXMAN_OP_ADD;
    }
    return PIXMAN_OP_OVER;
}

// Of 255ths, exactly rounded.
std::uint8_t of(int value, int share) {
    return static_cast<std::uint8_t>((value * share + 127) / 255);
}

// pixman takes sixteen bits a channel and keeps the top eight.
pixman_color_t wide(int red, int green, int blue, int alpha) {
    const auto channel = [](int value) { return static_cast<std::uint16_t>(value * 257); };
    return {channel(red), channel(green), channel(blue), channel(alpha)};
}

Image solid(int red, int green, int blue, int alpha) {
    const pixman_color_t colour = wide(red, green, blue, alpha);
    return Image(pixman_image_create_solid_fill(&colour));
}

// What multiplies each channel of a picture by a tint's colour and opacity.
Image tint_mask(Color tint) {
    const int fade = tint.alpha;
    Image mask = solid(of(tint.red, fade), of(tint.green, fade), of(tint.blue, fade), fade);
    pixman_image_set_component_alpha(mask.get(), true);
    return mask;
}

} // namespace

SDL_Rect common(const SDL_Rect& one, const SDL_Rect& other) {
    SDL_Rect both{};
    return SDL_IntersectRect(&one, &other, &both) ? both : SDL_Rect{};
}

Picture::Picture(Bitmap bitmap) : bitmap_(std::move(bitmap)) {
    if (bitmap_.pixels.empty()) return;
    // pixman is handed the pixels as words only to pass them on; it reads them by their format.
    image_.reset(pixman_image_create_bits(bgra_bytes, bitmap_.width, bitmap_.height,
                                          reinterpret_cast<std::uint32_t*>(bitmap_.pixels.data()),
                                          bitmap_.width * static_cast<int>(sizeof(Pixel))));
    if (!image_) throw std::bad_alloc();
}

Bitmap tinted(Bitmap bitmap, Color tint) {
    if (tint == Color{} || bitmap.pixels.empty()) return bitmap;
    const Image mask = tint_mask(tint);
    Picture whole(std::move(bitmap));
    const int width = whole.bitmap().width, height = whole.bitmap().height;
    // A few rows at a time through a picture of their own, as pixman is not asked to read and write the same pixels.
    const Picture rows(Bitmap(width, std::min(height, tinted_rows)));
    for (int y = 0; y < height; y += tinted_rows) {
        const int count = std::min(tinted_rows, height - y);
        pixman_image_composite32(PIXMAN_OP_SRC, whole.image(), mask.get(), rows.image(), 0, y, 0, 0, 0, 0, width,
                                 count);
        std::copy_n(rows.bitmap().pixels.begin(), static_cast<std::size_t>(width) * count,
                    whole.bitmap().pixels.begin() + static_cast<std::ptrdiff_t>(y) * width);
    }
    return whole.release();
}

Bitmap Picture::release() {
    image_.reset();
    return std::exchange(bitmap_, Bitmap(0, 0));
}

bool Canvas::paints_on(const SDL_Surface& surface) {
    const SDL_PixelFormat& format = *surface.format;
    return format.BytesPerPixel == 4 && format.Rmask == 0xff0000 && format.Gmask == 0xff00 && format.Bmask == 0xff &&
           surface.pitch % 4 == 0 && !SDL_MUSTLOCK(&surface);
}

Canvas::Canvas(SDL_Surface& surface) : clip_{0, 0, surface.w, surface.h} {
    if (!paints_on(surface))
        throw std::runtime_error(std::string("cannot paint on pixels laid out as ") +
                                 SDL_GetPixelFormatName(surface.format->format));
    surface_.reset(pixman_image_create_bits(PIXMAN_x8r8g8b8, surface.w, surface.h,
                                            static_cast<std::uint32_t*>(surface.pixels), surface.pitch));
    if (!surface_) throw std::bad_alloc();
}

Canvas::~Canvas() {
    if (limited_) pixman_region32_fini(&only_);
}

void Canvas::paint_only(std::span<const SDL_Rect> areas) {
    std::vector<pixman_box32_t> boxes;
    boxes.reserve(areas.size());
    for (const SDL_Rect& area : areas) boxes.push_back({area.x, area.y, area.x + area.w, area.y + area.h});
    if (limited_) pixman_region32_fini(&only_);
    // Overlapping boxes are merged into a region as they are taken in.
    if (!pixman_region32_init_rects(&only_, boxes.data(), static_cast<int>(boxes.size()))) throw std::bad_alloc();
    limited_ = true;
    if (!pixman_image_set_clip_region32(surface_.get(), &only_)) throw std::bad_alloc();
}

bool Canvas::open(const SDL_Rect& area) {
    if (!limited_) return true;
    pixman_box32_t box{area.x, area.y, area.x + area.w, area.y + area.h};
    return pixman_region32_contains_rectangle(&only_, &box) != PIXMAN_REGION_OUT;
}

void Canvas::clip_to(const SDL_Rect& area) {
    clip_ = common({0, 0, width(), height()}, area);
}

void Canvas::fill(std::span<const SDL_Rect> areas, Color color, Blend blend) {
    std::vector<pixman_box32_t> boxes;
    boxes.reserve(areas.size());
    for (const SDL_Rect& area : areas)
        if (const SDL_Rect shown = common(area, clip_); !SDL_RectEmpty(&shown) && open(shown))
            boxes.push_back({shown.x, shown.y, shown.x + shown.w, shown.y + shown.h});
    if (boxes.empty()) return;
    const auto [red, green, blue, alpha] = color;
    const pixman_color_t colour = blend == Blend::replace
                                      ? wide(red, green, blue, 255)
                                      : wide(of(red, alpha), of(green, alpha), of(blue, alpha), alpha);
    pixman_image_fill_boxes(op_of(blend), surface_.get(), &colour, static_cast<int>(boxes.size()), boxes.data());
}

void Canvas::lay(const Picture& picture, std::span<const Piece> pieces, Color tint) {
    if (!picture.image()) return;
    const int fade = tint.alpha;
    const bool white = tint.red == 255 && tint.green == 255 && tint.blue == 255;
    // A fade multiplies all four channels by one mask. A colour needs a mask for each channel, and laid over what is
    // under it, its alpha is the fade's alone: such a piece is tinted first, then laid.
    Image fading = fade == 255 ? nullptr : solid(0, 0, 0, fade);
    Image colouring, colouring_whole;
    if (!white) {
        colouring = tint_mask(tint);
        colouring_whole = solid(tint.red, tint.green, tint.blue, 255);
        pixman_image_set_component_alpha(colouring_whole.get(), true);
    }
    const Bitmap& bitmap = picture.bitmap();
    for (const auto& [from, to, blend] : pieces) {
        // Where the rectangles, the picture and the clip all overlap, on the surface.
        const SDL_Rect shown = common(common(common(to, {to.x, to.y, from.w, from.h}),
                                             {to.x - from.x, to.y - from.y, bitmap.width, bitmap.height}),
                                      clip_);
        if (SDL_RectEmpty(&shown) || !open(shown)) continue;
        const int left = from.x + shown.x - to.x, top = from.y + shown.y - to.y;
        const auto composite = [&](pixman_op_t op, pixman_image_t* source, pixman_image_t* mask, int x, int y) {
            pixman_image_composite32(op, source, mask, surface_.get(), x, y, 0, 0, shown.x, shown.y, shown.w, shown.h);
        };
        if (white) {
            composite(op_of(blend), picture.image(), blend == Blend::replace ? nullptr : fading.get(), left, top);
        } else if (blend != Blend::over) {
            composite(op_of(blend), picture.image(), blend == Blend::replace ? colouring_whole.get() : colouring.get(),
                      left, top);
        } else {
            // A few rows at a time, so that a large picture needs no second one of its size.
            const Picture tinted(Bitmap(shown.w, std::min(shown.h, tinted_rows)));
            for (int y = 0; y < shown.h; y += tinted_rows) {
                const int rows = std::min(tinted_rows, shown.h - y);
                pixman_image_composite32(PIXMAN_OP_SRC, picture.image(), colouring.get(), tinted.image(), left, top + y,
                                         0, 0, 0, 0, shown.w, rows);
                pixman_image_composite32(PIXMAN_OP_OVER, tinted.image(), nullptr, surface_.get(), 0, 0, 0, 0, shown.x,
                                         shown.y + y, shown.w, rows);
            }
        }
    }
}

} // namespace vandrel
