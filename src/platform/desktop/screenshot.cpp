/*
 * Paints frames into memory and gives their pixels as PNG files or as words, then holds such words
 * against reference pictures. Saving and reading pixels both paint through `painted`, which keeps
 * one screen from call to call. References are read into the same 0xRRGGBB form that `pixels`
 * gives, so that two pictures compare word by word as plain integers. Failures of SDL are thrown,
 * while differences between pictures come back as text.
 */
#include "platform/desktop/screenshot.hpp"

#include "platform/desktop/painter.hpp"

#include <SDL_image.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace vandrel {

// The pixels of a screenshot, painted as a window with no graphics card is.
struct Screenshots::Screen {
    // Declared before the painter, whose callback reads it: members are made in this order and
    // destroyed in reverse. The callback also holds `this`, so a Screen must stay where it was
    // made.
    Surface surface;
    Painter painter;

    Screen(int width, int height, const std::filesystem::path& art_folder)
        : surface(checked(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888),
                          "make a screenshot")),
          painter([this]() -> SDL_Surface& { return *surface; }, art_folder) {}
};

Screenshots::Screenshots(std::filesystem::path art_folder) : art_folder_(std::move(art_folder)) {}

// Defined here, where Screen is complete, since the unique_ptr must be able to delete it.
Screenshots::~Screenshots() = default;

Screenshots::Screen& Screenshots::painted(const DrawList& list, Rect view, int pixel_width, int pixel_height) {
    // A surface cannot change its size, so another size takes a new screen, and a new painter with
    // it. References to the former screen end there.
    if (!screen_ || screen_->surface->w != pixel_width || screen_->surface->h != pixel_height)
        screen_ = std::make_unique<Screen>(pixel_width, pixel_height, art_folder_);
    screen_->painter.paint(list, view);
    return *screen_;
}

void Screenshots::save(const DrawList& list, Rect view, int pixel_width, int pixel_height,
                       const std::filesystem::path& png) {
    const Screen& screen = painted(list, view, pixel_width, pixel_height);
    if (IMG_SavePNG(screen.surface.get(), png.c_str()) != 0) throw_sdl_error("write " + png.string());
}

std::vector<std::uint32_t> Screenshots::pixels(const DrawList& list, Rect view, int pixel_width, int pixel_height) {
    const SDL_Surface& surface = *painted(list, view, pixel_width, pixel_height).surface;
    std::vector<std::uint32_t> all(static_cast<std::size_t>(pixel_width) * pixel_height);
    for (int row = 0; row < pixel_height; ++row) {
        // Rows lie `pitch` bytes apart, which can be more than four bytes a pixel, so the step is
        // taken in bytes before the cast.
        const auto* line = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface.pixels) +
                                                                  static_cast<std::ptrdiff_t>(row) * surface.pitch);
        for (int column = 0; column < pixel_width; ++column) all[row * pixel_width + column] = line[column] & 0xffffff;
    }
    return all;
}

} // namespace vandrel

namespace vandrel {

namespace {

// As 0xRRGGBB words, row by row.
std::vector<std::uint32_t> words_of(const std::filesystem::path& png, int& width, int& height) {
    // Whatever format the file has, the conversion leaves 32-bit words, whose unused top byte is
    // masked off below.
    const Surface read{checked(IMG_Load(png.c_str()), "read " + png.string())};
    const Surface surface{
        checked(SDL_ConvertSurfaceFormat(read.get(), SDL_PIXELFORMAT_RGB888, 0), "read " + png.string())};
    width = surface->w, height = surface->h;
    std::vector<std::uint32_t> words(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                                                 static_cast<std::ptrdiff_t>(y) * surface->pitch);
        for (int x = 0; x < width; ++x) words[static_cast<std::size_t>(y) * width + x] = row[x] & 0xffffff;
    }
    return words;
}

void write_words(std::span<const std::uint32_t> words, int width, int height, const std::filesystem::path& png) {
    // The surface borrows these words instead of copying them, so they must outlive it. The copy
    // also leaves the caller's words unchanged when alpha is set.
    std::vector<std::uint32_t> opaque(words.begin(), words.end());
    // With a top byte of zero, ARGB would save each pixel as fully transparent.
    for (std::uint32_t& word : opaque) word |= 0xff000000;
    const Surface surface{checked(
        SDL_CreateRGBSurfaceWithFormatFrom(opaque.data(), width, height, 32, 4 * width, SDL_PIXELFORMAT_ARGB8888),
        "write " + png.string())};
    if (IMG_SavePNG(surface.get(), png.c_str()) != 0) throw_sdl_error("write " + png.string());
}

// The reference, the frame, and the frame dimmed where it is alike and bright magenta where it is not.
void write_difference(std::span<const std::uint32_t> reference, std::span<const std::uint32_t> frame, int width,
                      int height, const std::filesystem::path& png) {
    std::vector<std::uint32_t> beside(static_cast<std::size_t>(3) * width * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * width + x;
            std::uint32_t* row = beside.data() + static_cast<std::size_t>(y) * 3 * width;
            row[x] = reference[at], row[width + x] = frame[at];
            // Shifting by two quarters all three channels at once, and the mask drops bits that
            // slid in from the channel above: 0xff8040 becomes 0x3fe010, then 0x3f2010.
            row[2 * width + x] = reference[at] == frame[at] ? (frame[at] >> 2) & 0x3f3f3f : 0xff00ff;
        }
    }
    write_words(beside, 3 * width, height, png);
}

std::string hex(std::uint32_t word) {
    // Room for six digits and the closing zero, which masked words never exceed.
    char text[8];
    std::snprintf(text, sizeof text, "%06x", static_cast<unsigned>(word));
    return text;
}

} // namespace

bool remaking_references() {
    const char* setting = std::getenv("VANDREL_REMAKE_PICTURES");
    // Unset, empty and "0" mean no; any other text means yes, even "no".
    return setting && *setting && std::string_view(setting) != "0";
}

std::string against_reference(std::span<const std::uint32_t> pixels, int width, int height,
                              const std::filesystem::path& reference) {
    // Asked before the file is looked for, so that a missing reference can be made.
    if (remaking_references()) {
        write_words(pixels, width, height, reference);
        return {};
    }
    if (!std::filesystem::exists(reference)) return reference.string() + " is missing: make it with ./run pictures";
    int reference_width = 0, reference_height = 0;
    const std::vector<std::uint32_t> wanted = words_of(reference, reference_width, reference_height);
    // Sizes must agree before the loop below, which indexes the frame by the reference's count.
    // The caller's span must hold width times height words.
    if (reference_width != width || reference_height != height)
        return std::to_string(width) + "x" + std::to_string(height) + " against " + reference.string() + "'s " +
               std::to_string(reference_width) + "x" + std::to_string(reference_height);
    // Starts past the last pixel, so the first difference found always replaces it.
    std::size_t first = wanted.size(), count = 0;
    for (std::size_t at = 0; at < wanted.size(); ++at)
        if (wanted[at] != pixels[at]) first = std::min(first, at), ++count;
    if (count == 0) return {};
    std::filesystem::path difference = reference;
    // "menu.png" gives "menu.difference.png".
    difference.replace_extension(".difference.png");
    write_difference(wanted, pixels, width, height, difference);
    // The index is turned back into column and row: 645 in a picture 320 wide is 5,2.
    return std::to_string(count) + " pixels differ from " + reference.string() + ", the first at " +
           std::to_string(first % width) + "," + std::to_string(first / width) + " (0x" + hex(pixels[first]) +
           " against 0x" + hex(wanted[first]) + "); see " + difference.string() +
           ", and where the change is meant, make the references anew with ./run pictures";
}

} // namespace vandrel
