#include "platform/desktop/screenshot.hpp"

#include "platform/desktop/painter.hpp"

#include <SDL_image.h>

namespace vandrel {

// The pixels of a screenshot, painted as a window with no graphics card is.
struct Screenshots::Screen {
    Surface surface;
    Painter painter;

    Screen(int width, int height, const std::filesystem::path& art_folder)
        : surface(checked(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888),
                          "make a screenshot")),
          painter([this]() -> SDL_Surface& { return *surface; }, art_folder) {}
};

Screenshots::Screenshots(std::filesystem::path art_folder) : art_folder_(std::move(art_folder)) {}

Screenshots::~Screenshots() = default;

Screenshots::Screen& Screenshots::painted(const DrawList& list, Rect view, int pixel_width, int pixel_height) {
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
        const auto* line = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface.pixels) +
                                                                  static_cast<std::ptrdiff_t>(row) * surface.pitch);
        for (int column = 0; column < pixel_width; ++column) all[row * pixel_width + column] = line[column] & 0xffffff;
    }
    return all;
}

} // namespace vandrel
