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
    case Blend::multiply: return PIXMAN_OP_MULTIPLY;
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
    target_ = surface_.get();
}

void Canvas::paint_on(const Picture* band, int top) {
    target_ = band ? band->image() : surface_.get();
    target_top_ = band ? top : 0;
}

// Each of the surface's channels is kept as far as the same channel of the map lets it, the map serving as a mask of
// one alpha for each channel: pixman's multiply gives the same, its alpha being whole, at fifteen times the cost
// (`vandrel-bench --benchmark_filter=dark`).
void Canvas::multiply(const Picture& band, int top, std::span<const SDL_Rect> areas) {
    static const pixman_color_t white{0xffff, 0xffff, 0xffff, 0xffff};
    const Image whole(pixman_image_create_solid_fill(&white));
    pixman_image_set_component_alpha(band.image(), true);
    for (const SDL_Rect& area : areas)
        each_part(area, [&](const SDL_Rect& part) {
            pixman_image_composite32(PIXMAN_OP_IN_REVERSE, whole.get(), band.image(), surface_.get(), 0, 0, part.x,
                                     part.y - top, part.x, part.y, part.w, part.h);
        });
}

void Canvas::paint_only(std::span<const SDL_Rect> areas) {
    std::vector<pixman_box32_t> boxes;
    boxes.reserve(areas.size());
    for (const SDL_Rect& area : areas) boxes.push_back({area.x, area.y, area.x + area.w, area.y + area.h});
    // Overlapping boxes are merged into a region as they are taken in.
    pixman_region32_t region;
    if (!pixman_region32_init_rects(&region, boxes.data(), static_cast<int>(boxes.size()))) throw std::bad_alloc();
    int count = 0;
    const pixman_box32_t* merged = pixman_region32_rectangles(&region, &count);
    only_.assign(merged, merged + count);
    pixman_region32_fini(&region);
    limited_ = true;
}

// Each part is laid by a call of its own, as pixman would lay the boxes where a rectangle meets a clipping region,
// without making that region anew for every rectangle.
template <class Part>
void Canvas::each_part(const SDL_Rect& area, Part part) const {
    const SDL_Rect shown = common(area, clip_);
    if (SDL_RectEmpty(&shown)) return;
    if (!limited_) return part(shown);
    const int right = shown.x + shown.w, bottom = shown.y + shown.h;
    // The bands' bottoms grow from the top down.
    auto box =
        std::partition_point(only_.begin(), only_.end(), [&](const pixman_box32_t& box) { return box.y2 <= shown.y; });
    for (; box != only_.end() && box->y1 < bottom; ++box) {
        const int left = std::max(box->x1, shown.x), last = std::min(box->x2, right);
        if (left >= last) continue;
        const int top = std::max(box->y1, shown.y), end = std::min(box->y2, bottom);
        part(SDL_Rect{left, top, last - left, end - top});
    }
}

void Canvas::clip_to(const SDL_Rect& area) {
    clip_ = common({0, 0, width(), height()}, area);
}

void Canvas::fill(std::span<const SDL_Rect> areas, Color color, Blend blend) {
    std::vector<pixman_box32_t>& boxes = boxes_;
    boxes.clear();
    for (const SDL_Rect& area : areas)
        each_part(area, [&](const SDL_Rect& part) {
            boxes.push_back({part.x, part.y - target_top_, part.x + part.w, part.y + part.h - target_top_});
        });
    if (boxes.empty()) return;
    const auto [red, green, blue, alpha] = color;
    const pixman_color_t colour = blend == Blend::replace
                                      ? wide(red, green, blue, 255)
                                      : wide(of(red, alpha), of(green, alpha), of(blue, alpha), alpha);
    pixman_image_fill_boxes(op_of(blend), target_, &colour, static_cast<int>(boxes.size()), boxes.data());
}

namespace {

// The masks that a tint lays a picture's pieces through. A fade multiplies all four channels by one mask. A colour
// needs a mask for each channel, and laid over what is under it, its alpha is the fade's alone: such a piece is
// tinted first, then laid. Each is made once it is needed.
class TintMasks {
public:
    explicit TintMasks(Color tint) : tint_(tint), white_(tint.red == 255 && tint.green == 255 && tint.blue == 255) {}

    // Whether the tint changes no colour, only the opacity, if that.
    bool white() const { return white_; }

    pixman_image_t* mask_for(Blend blend) {
        if (blend == Blend::replace && white_) return nullptr;
        if (white_) {
            if (!fading_ && tint_.alpha != 255) fading_ = solid(0, 0, 0, tint_.alpha);
            return fading_.get();
        }
        if (blend == Blend::replace) {
            if (!colouring_whole_) {
                colouring_whole_ = solid(tint_.red, tint_.green, tint_.blue, 255);
                pixman_image_set_component_alpha(colouring_whole_.get(), true);
            }
            return colouring_whole_.get();
        }
        if (!colouring_) colouring_ = tint_mask(tint_);
        return colouring_.get();
    }

private:
    Color tint_;
    bool white_;
    Image fading_, colouring_, colouring_whole_;
};

} // namespace

void Canvas::lay(const Picture& picture, std::span<const Piece> pieces, Color tint) {
    if (!picture.image()) return;
    TintMasks masks(tint);
    const Bitmap& bitmap = picture.bitmap();
    for (const auto& [from, to, blend] : pieces) {
        // Where the rectangles and the picture overlap, on the surface.
        const SDL_Rect within = common(common(to, {to.x, to.y, from.w, from.h}),
                                       {to.x - from.x, to.y - from.y, bitmap.width, bitmap.height});
        const int across = from.x - to.x, down = from.y - to.y;
        each_part(within, [&](const SDL_Rect& shown) {
            const int left = across + shown.x, top = down + shown.y;
            if (masks.white() || blend != Blend::over)
                pixman_image_composite32(op_of(blend), picture.image(), masks.mask_for(blend), target_, left, top, 0, 0,
                                         shown.x, shown.y - target_top_, shown.w, shown.h);
            else lay_coloured(picture, masks.mask_for(blend), left, top, shown);
        });
    }
}

// A few rows at a time, so that a large picture needs no second one of its size.
void Canvas::lay_coloured(const Picture& picture, pixman_image_t* mask, int left, int top, const SDL_Rect& shown) {
    if (!rows_ || rows_->bitmap().width < shown.w) rows_.emplace(Bitmap(shown.w, tinted_rows));
    for (int y = 0; y < shown.h; y += tinted_rows) {
        const int rows = std::min(tinted_rows, shown.h - y);
        pixman_image_composite32(PIXMAN_OP_SRC, picture.image(), mask, rows_->image(), left, top + y, 0, 0, 0, 0,
                                 shown.w, rows);
        pixman_image_composite32(PIXMAN_OP_OVER, rows_->image(), nullptr, target_, 0, 0, 0, 0, shown.x,
                                 shown.y + y - target_top_, shown.w, rows);
    }
}

} // namespace vandrel
