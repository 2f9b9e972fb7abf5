/*
 * Paints SVG documents into lines of text and PNG files, and measures the font. rasterise() paints
 * a document only when the cache has no record of it. painted() then picks the box and the way: a
 * single patch, up to nine for a sliced drawing, or a patchwork for a large one. Each way paints
 * on a Canvas, whose patch() leaves blank parts out, writes plain ones as a colour and stores the
 * rest as images in the cache. Boxes are in points, with several pixels to each.
 */
#include "bake/raster.hpp"

#include "engine/layer_reader.hpp"
#include "engine/words.hpp"

#include <fmt/format.h>
#include <fontconfig/fontconfig.h>
#include <librsvg/rsvg.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <memory>

namespace vandrel::bake {
namespace {

// Raise this whenever the same document would come out differently.
constexpr std::string_view cache_version = "4";
constexpr double pixels_per_point = 2;
// In points, like patch_size. A drawing with a longer side is cut into patches of at most 512
// pixels a side, unless data-slice or data-whole keeps it together.
constexpr double largest_whole = 720;
constexpr double patch_size = 256;
constexpr RsvgRectangle viewport{0, 0, 1024, 768};

// The release function is part of the type, and unique_ptr does not call it for null, so a GError
// that was never set needs no special case.
template <typename T, auto release>
using Owned = std::unique_ptr<T, decltype([](T* owned) { release(owned); })>;
using Surface = Owned<cairo_surface_t, cairo_surface_destroy>;
using Context = Owned<cairo_t, cairo_destroy>;

// Rounds outwards to half points, the far edges by rounding their negative down: x 10.3 and width
// 5 reach to 15.3, which gives x 10, right edge 15.5 and width 5.5.
Rect on_pixels(const Rect& box) {
    const auto down = [](double at) { return std::floor(at * pixels_per_point) / pixels_per_point; };
    return {down(box.x), down(box.y), -down(-box.right()) - down(box.x), -down(-box.bottom()) - down(box.y)};
}

using Svg = Owned<RsvgHandle, g_object_unref>;

Svg parsed(const std::string& document) {
    GError* error = nullptr;
    Svg svg(rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(document.data()), document.size(), &error));
    if (const Owned<GError, g_error_free> failure{error}) throw std::runtime_error(failure->message);
    return svg;
}

// The document with its view on a box. Translucent paint outside the view would be lost, wherever the canvas lies.
std::string viewing(std::string document, const Rect& box) {
    // The attribute goes in at the first space, so the document has to begin with its <svg
    // element, without a viewBox of its own.
    return document.insert(document.find(' '),
                           fmt::format(R"( viewBox="{} {} {} {}")", box.x, box.y, box.width, box.height));
}

// A painted box of a drawing.
class Canvas {
public:
    Canvas(const std::string& document, const Rect& box) : box_(box) {
        surface_.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixels(box.width), pixels(box.height)));
        const Context context(cairo_create(surface_.get()));
        const RsvgRectangle view{0, 0, box.width * pixels_per_point, box.height * pixels_per_point};
        if (!rsvg_handle_render_document(parsed(viewing(document, box)).get(), context.get(), &view, nullptr))
            throw std::runtime_error("it cannot be painted");
        // The pixels are read directly from now on, and cairo wants a flush before that.
        cairo_surface_flush(surface_.get());
    }

    // The smallest box round the paint.
    Rect inked() const { return painted_at_least(box_, 1); }

    // The line that describes a part as a patch; nothing when the part is blank.
    std::string patch(const Rect& part, const fs::path& cache) const {
        std::vector<std::uint32_t> copy;
        for_each_pixel(part, [&](int, int, std::uint32_t pixel) { copy.push_back(pixel); });
        if (copy.empty()) return "";
        const bool plain = std::all_of(copy.begin(), copy.end(), [&](std::uint32_t pixel) { return pixel == copy[0]; });
        // Leaving here also keeps color_text() from dividing by an alpha of 0.
        if (plain && copy[0] == 0) return "";
        const std::string paint = plain ? color_text(copy[0]) : stored(copy, pixels(part.width), cache);
        return fmt::format("patch {} {} {} {} {}\n", part.x, part.y, part.width, part.height, paint);
    }

private:
    static int pixels(double points) { return static_cast<int>(std::lround(points * pixels_per_point)); }

    static std::string color_text(std::uint32_t premultiplied) {
        const std::uint32_t alpha = premultiplied >> 24;
        // Undoes the premultiplying: 0x80400000 has alpha 128 and red 64, and 64 * 255 / 128 is
        // 127, which gives #7f000080.
        const auto channel = [&](int shift) { return std::min((premultiplied >> shift & 0xff) * 255 / alpha, 255u); };
        return fmt::format("#{:02x}{:02x}{:02x}{:02x}", channel(16), channel(8), channel(0), alpha);
    }

    static std::string stored(std::vector<std::uint32_t>& image, int width, const fs::path& cache) {
        // The surface borrows the pixels of image and does not copy them. They were gathered
        // without padding, hence the stride of width * 4.
        const Surface surface(cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(image.data()),
                                                                  CAIRO_FORMAT_ARGB32, width,
                                                                  static_cast<int>(image.size()) / width, width * 4));
        std::string png;
        const auto append = [](void* out, const unsigned char* bytes, unsigned size) {
            static_cast<std::string*>(out)->append(reinterpret_cast<const char*>(bytes), size);
            return CAIRO_STATUS_SUCCESS;
        };
        cairo_surface_write_to_png_stream(surface.get(), append, &png);
        // Named by content, equal patches share one file, even between drawings.
        const std::string name = fingerprint(png) + ".png";
        if (!fs::exists(cache / name)) write_file(cache / name, png);
        return name;
    }

    // The smallest box round the pixels of a part at least this opaque; empty when there are none.
    Rect painted_at_least(const Rect& part, std::uint32_t alpha) const {
        // The edges start crossed over and stay so when no pixel counts. Right and bottom lie one
        // past the last pixel: in a box at x 10, columns 3 to 7 give left 3 and right 8, so x 11.5
        // and width 2.5.
        int left = pixels(box_.width), top = pixels(box_.height), right = 0, bottom = 0;
        for_each_pixel(part, [&](int x, int y, std::uint32_t pixel) {
            if (pixel >> 24 < alpha) return;
            left = std::min(left, x), right = std::max(right, x + 1);
            top = std::min(top, y), bottom = std::max(bottom, y + 1);
        });
        if (right <= left || bottom <= top) return {part.x, part.y, 0, 0};
        return {box_.x + left / pixels_per_point, box_.y + top / pixels_per_point, (right - left) / pixels_per_point,
                (bottom - top) / pixels_per_point};
    }

    template <typename Visit>
    void for_each_pixel(const Rect& part, Visit visit) const {
        const unsigned char* data = cairo_image_surface_get_data(surface_.get());
        const int stride = cairo_image_surface_get_stride(surface_.get());
        // The part must lie inside the box, as these offsets go straight into the pixel data.
        const int left = pixels(part.x - box_.x), right = pixels(part.right() - box_.x);
        for (int y = pixels(part.y - box_.y), bottom = pixels(part.bottom() - box_.y); y < bottom; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
            for (int x = left; x < right; ++x) visit(x, y, row[x]);
        }
    }

    Rect box_;
    Surface surface_;
};

// A box that surely holds the paint; outlines and blurs reach beyond what the geometry says.
Rect rough_box(RsvgHandle* svg, bool filtered) {
    RsvgRectangle ink{};
    rsvg_handle_get_geometry_for_layer(svg, nullptr, &viewport, &ink, nullptr, nullptr);
    // The margin may be generous, as the paint is measured later and the box cut down to it.
    return on_pixels(Rect{ink.x, ink.y, ink.width, ink.height}.grown(filtered ? 64 : 8));
}

std::string heading(const Rect& box, double slice) {
    // bake_drawings() puts the drawing's name in front of this line. A slice of 0 means that there
    // is none.
    if (box.empty()) throw std::runtime_error("it has no paint");
    return fmt::format("{} {} {} {} {}\n", box.x, box.y, box.width, box.height, slice);
}

std::string sliced(const Canvas& canvas, const Rect& box, double rim, const fs::path& cache) {
    if (box.right() <= 2 * rim || box.bottom() <= 2 * rim) throw std::runtime_error("its slice leaves no middle");
    const double across[] = {box.x, rim, box.right() - rim, box.right()};
    const double down[] = {box.y, rim, box.bottom() - rim, box.bottom()};
    std::string text = heading(box, rim);
    // Blank parts add no line, so fewer than nine patches may follow the heading.
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            text += canvas.patch(
                {across[column], down[row], across[column + 1] - across[column], down[row + 1] - down[row]}, cache);
        }
    }
    return text;
}

// A large drawing is cut up, so that blank and plain parts cost nothing and the rest is loaded as it comes into view.
std::string patchwork(const std::string& document, const Rect& box, const fs::path& cache) {
    std::string patches;
    Rect inked;
    for (double y = box.y; y < box.bottom(); y += patch_size) {
        for (double x = box.x; x < box.right(); x += patch_size) {
            // Each patch is painted by itself and cut off at the box: a box 800 wide from 0 starts
            // patches at 0, 256, 512 and 768, the last 32 wide. The canvas goes before the next
            // one is made, which bounds the memory.
            const Canvas canvas(document, Rect{x, y, patch_size, patch_size}.intersected(box));
            const Rect part = canvas.inked();
            if (part.empty()) continue;
            patches += canvas.patch(part, cache);
            inked = inked.united(part);
        }
    }
    // The heading stands first but is known last, since its box joins the painted parts.
    return heading(inked, 0) + patches;
}

std::string painted(const std::string& document, const fs::path& cache) {
    pugi::xml_document xml;
    xml.load_string(document.c_str());
    const pugi::xml_node root = xml.first_child();
    const pugi::xml_attribute crop = root.attribute("data-crop");
    const Rect box = crop ? on_pixels(read_rect(words_of(crop.value()), 0))
                          : rough_box(parsed(document).get(), document.find("<filter") != document.npos);
    const double slice = root.attribute("data-slice").as_double();
    if (std::max(box.width, box.height) > largest_whole && slice == 0 && !root.attribute("data-whole")) {
        return patchwork(document, box, cache);
    }

    const Canvas canvas(document, box);
    // A crop is kept whole, blank margins included; otherwise the box shrinks to the paint.
    const Rect kept = crop ? box : canvas.inked();
    return slice > 0 ? sliced(canvas, kept, slice, cache) : heading(kept, 0) + canvas.patch(kept, cache);
}

} // namespace

std::string rasterise(const std::string& document, const fs::path& cache) {
    const fs::path record = cache / (fingerprint(std::string(cache_version) + document) + ".txt");
    // painted() stores the images before the record is written, so a new record does not appear
    // ahead of them. Two threads with the same document merely write the same record.
    if (!fs::exists(record)) write_file(record, painted(document, cache));
    return read_file(record);
}

std::string install_font(const fs::path& folder) {
    const Owned<FcPattern, FcPatternDestroy> wanted(
        FcNameParse(reinterpret_cast<const FcChar8*>("Comic Neue:style=Bold:fontformat=CFF")));
    const Owned<FcObjectSet, FcObjectSetDestroy> asked(FcObjectSetBuild(FC_FILE, nullptr));
    const Owned<FcFontSet, FcFontSetDestroy> fonts(FcFontList(nullptr, wanted.get(), asked.get()));
    std::string file;
    for (int i = 0; i < fonts->nfont; ++i) {
        FcChar8* path = nullptr;
        FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &path);
        // The path belongs to the font set, so it is copied; of several files the last one counts.
        if (path && std::string_view(reinterpret_cast<char*>(path)).ends_with(".otf"))
            file = reinterpret_cast<char*>(path);
    }
    if (file.empty()) throw std::runtime_error("the type face Comic Neue Bold is not installed");
    write_file(folder / "font.otf", read_file(file));

    constexpr double size = 1000;
    const Surface surface(cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1));
    const Context context(cairo_create(surface.get()));
    // This has to name the face that was copied above, or the widths would not fit it.
    cairo_select_font_face(context.get(), "Comic Neue", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(context.get(), size);
    std::string lines;
    for (const auto& [first, last] : {std::pair{0x20u, 0x7eu}, {0xa0u, 0xffu}, {0x2013u, 0x2026u}}) {
        for (gunichar letter = first; letter <= last; ++letter) {
            // g_unichar_to_utf8 writes up to 6 bytes and no terminator; the zeros supply it.
            char utf8[8] = {};
            g_unichar_to_utf8(letter, utf8);
            cairo_text_extents_t extents{};
            cairo_text_extents(context.get(), utf8, &extents);
            // The advance is stored per unit of font size: 600 at size 1000 gives 0.6. The letter
            // is its code in decimal, so A is 65.
            lines += fmt::format("letter {} {}\n", letter, extents.x_advance / size);
        }
    }
    return lines;
}

} // namespace vandrel::bake

// Fontconfig keeps its settings behind offsets, not pointers, so the leak checker takes them for lost.
extern "C" const char* __lsan_default_suppressions() {
    // The sanitizer finds this function by its name, hence the C linkage.
    return "leak:libfontconfig.so";
}
