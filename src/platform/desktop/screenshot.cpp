#include "platform/desktop/screenshot.hpp"

#include "platform/desktop/painter.hpp"

#include <SDL_image.h>

namespace vandrel {

struct Screenshots::Canvas {
    Surface surface;
    Renderer renderer;
    Painter painter;

    Canvas(int width, int height, const std::filesystem::path& art_folder)
        : surface(
              checked(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888), "make a canvas")),
          renderer(checked(SDL_CreateSoftwareRenderer(surface.get()), "make a canvas")),
          painter(*renderer, art_folder) {}
};

Screenshots::Screenshots(std::filesystem::path art_folder) : art_folder_(std::move(art_folder)) {}

Screenshots::~Screenshots() = default;

void Screenshots::save(const DrawList& list, Rect view, int pixel_width, int pixel_height,
                       const std::filesystem::path& png) {
    if (!canvas_ || canvas_->surface->w != pixel_width || canvas_->surface->h != pixel_height)
        canvas_ = std::make_unique<Canvas>(pixel_width, pixel_height, art_folder_);
    canvas_->painter.paint(list, view);
    if (IMG_SavePNG(canvas_->surface.get(), png.c_str()) != 0) throw_sdl_error("write " + png.string());
}

} // namespace vandrel
