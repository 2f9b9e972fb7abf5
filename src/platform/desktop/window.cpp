#include "platform/desktop/window.hpp"

#include "engine/pixels.hpp"
#include "platform/desktop/canvas.hpp"
#include "platform/desktop/events.hpp"
#include "platform/desktop/graphics.hpp"
#include "platform/desktop/painter.hpp"

#include <SDL_image.h>
#include <algorithm>

namespace vandrel {

namespace {

// Leaves room for the title bar and the desktop's panels.
constexpr double share_of_desktop = 0.9;

struct Video {
    Video() {
        // Fingers and the mouse are each reported once, as themselves.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw_sdl_error("open a window");
        // SDL falls back on a driver that shows nothing.
        if (!SDL_GetHint(SDL_HINT_VIDEODRIVER) && SDL_strcmp(SDL_GetCurrentVideoDriver(), "offscreen") == 0)
            throw std::runtime_error("cannot open a window: there is no display");
    }
    Video(const Video&) = delete;
    ~Video() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

// A pixel a point where the desktop has room for that, or is filled by it exactly.
Point first_size(const Window::Options& options) {
    if (options.width > 0) return {static_cast<double>(options.width), static_cast<double>(options.height)};
    SDL_Rect desktop{0, 0, static_cast<int>(stage_width), static_cast<int>(stage_height)};
    SDL_GetDisplayUsableBounds(0, &desktop);
    const Rect view = frame_for(desktop.w, desktop.h);
    const double fit = std::min(desktop.w / view.width, desktop.h / view.height);
    return Point{view.width, view.height} * (fit == 1 ? 1 : std::min(1.0, fit * share_of_desktop));
}

SDL_Window* open_window(const Window::Options& options) {
    const Point size = first_size(options);
    const Uint32 flags =
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    SDL_Window* window = checked(SDL_CreateWindow("Vandrel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                                  static_cast<int>(size.x), static_cast<int>(size.y), flags),
                                 "open a window");
    SDL_SetWindowMinimumSize(window, 320, 240);
    if (const Surface icon{IMG_Load((options.art_folder / options.icon).c_str())})
        SDL_SetWindowIcon(window, icon.get());
    return window;
}

// None where the window is painted in software: where OpenGL would rasterise in software itself, where the software
// renderer is asked for, where it is all that SDL has, or where the renderer cannot draw into a texture, as the
// night's light map needs. Else SDL's choice.
SDL_Renderer* open_renderer(SDL_Window& window) {
    const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    bool software = named ? SDL_strcmp(named, "software") == 0 : draws_faster_in_software(graphics_facts(window));
    Renderer renderer;
    if (!software) {
        renderer.reset(checked(SDL_CreateRenderer(&window, -1, 0), "draw in the window"));
        SDL_RendererInfo info{};
        software = SDL_GetRendererInfo(renderer.get(), &info) == 0 &&
                   ((info.flags & SDL_RENDERER_SOFTWARE) || !(info.flags & SDL_RENDERER_TARGETTEXTURE));
    }
    if (!software) return renderer.release();
    renderer.reset();
    // Showing what was painted should not cost loading OpenGL either.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return nullptr;
}

} // namespace

struct Window::Parts {
    Video video;
    Owned<SDL_Window, SDL_DestroyWindow> window;
    Renderer renderer;
    // What is painted in software where the window's own pixels are laid out otherwise.
    Surface apart;
    Painter painter;
    bool closed = false;

    explicit Parts(const Options& options)
        : window(open_window(options)), renderer(open_renderer(*window)),
          painter(renderer ? Painter::Target{renderer.get()}
                           : Painter::Target{[this]() -> SDL_Surface& { return surface(); }},
                  options.art_folder) {}

    SDL_Surface& surface() {
        SDL_Surface& shown = *checked(SDL_GetWindowSurface(window.get()), "paint in the window");
        if (Canvas::paints_on(shown)) return shown;
        if (!apart || apart->w != shown.w || apart->h != shown.h)
            apart.reset(checked(SDL_CreateRGBSurfaceWithFormat(0, shown.w, shown.h, 32, SDL_PIXELFORMAT_RGB888),
                                "paint in the window"));
        return *apart;
    }

    // Painted in software, only what differs from the last frame is sent to the display, if anything.
    void present(std::span<const SDL_Rect> changed) {
        if (renderer) return SDL_RenderPresent(renderer.get());
        if (changed.empty()) return;
        SDL_Surface* shown = SDL_GetWindowSurface(window.get());
        if (shown && !Canvas::paints_on(*shown) && apart)
            for (SDL_Rect area : changed) SDL_BlitSurface(apart.get(), &area, shown, &area);
        SDL_UpdateWindowSurfaceRects(window.get(), changed.data(), static_cast<int>(changed.size()));
    }
};

Window::Window(const Options& options) : parts_(std::make_unique<Parts>(options)) {}

Window::~Window() = default;

std::vector<InputEvent> Window::poll() {
    std::vector<InputEvent> inputs;
    for (SDL_Event event; SDL_PollEvent(&event);) {
        if (event.type == SDL_QUIT) parts_->closed = true;
        if (event.type == SDL_RENDER_DEVICE_RESET) parts_->painter.forget_made_pictures();
        // The window's surface is made anew when its size changes, and may be given the same pixels' place and size
        // as before when it is changed and changed back between two frames.
        if (event.type == SDL_WINDOWEVENT &&
            (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_EXPOSED))
            parts_->painter.paint_whole_next();
        const Point window{static_cast<double>(width()), static_cast<double>(height())};
        if (auto input = translate(event, window, letterbox(view(), window.x, window.y).inverse()))
            inputs.push_back(std::move(*input));
    }
    return inputs;
}

bool Window::closed() const {
    return parts_->closed;
}

int Window::width() const {
    int width = 0;
    SDL_GetWindowSize(parts_->window.get(), &width, nullptr);
    return width;
}

int Window::height() const {
    int height = 0;
    SDL_GetWindowSize(parts_->window.get(), nullptr, &height);
    return height;
}

Rect Window::view() const {
    return view_for(width(), height());
}

void Window::show(const DrawList& list) {
    if (SDL_GetWindowFlags(parts_->window.get()) & SDL_WINDOW_MINIMIZED) return;
    parts_->present(parts_->painter.paint(list, view()));
}

std::size_t Window::pictures_let_go() {
    return parts_->painter.let_go();
}

void Window::hide() {
    SDL_HideWindow(parts_->window.get());
}

} // namespace vandrel
