// Loaded into a program of the game with LD_PRELOAD, it notes each frame that the program shows, for the speed script
// in tools/bench. It does nothing unless VANDREL_PROBE_LOG names a file. Each line there is
//
//     SHOWN PAINT WORK LIT RSS
//
// in milliseconds: when the frame was on the screen, counted from VANDREL_PROBE_START (seconds since 1970); how long
// painting and showing it took, from clearing the screen, opening all of it to paint or asking for the window's pixels;
// how long since the window's events were last read, which also takes in the ticks and the draw list. LIT is 1 once a
// frame has shown anything but black, and RSS is the resident memory in KiB.

#include <SDL.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <unistd.h>
#include <vector>

namespace {

double now_ms() {
    return std::chrono::duration<double, std::milli>(std::chrono::system_clock::now().time_since_epoch()).count();
}

template <class Function>
Function* real(const char* name) {
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

long resident_kib() {
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Whether the frame about to be shown has any pixel that is not black.
bool lit(SDL_Renderer* renderer) {
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0 || width <= 0 || height <= 0) return false;
    std::vector<Uint32> pixels(static_cast<std::size_t>(width) * height);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB888, pixels.data(), width * 4) != 0) return false;
    for (const Uint32 pixel : pixels)
        if (pixel & 0xffffff) return true;
    return false;
}

bool lit(SDL_Surface* surface) {
    if (!surface || SDL_LockSurface(surface) != 0) return false;
    bool any = false;
    for (int y = 0; y < surface->h && !any; ++y) {
        const auto* row = static_cast<const Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
        for (int x = 0; x < surface->w && !any; ++x) {
            Uint32 pixel = 0;
            SDL_memcpy(&pixel, row + x * surface->format->BytesPerPixel, surface->format->BytesPerPixel);
            Uint8 red = 0, green = 0, blue = 0;
            SDL_GetRGB(pixel, surface->format, &red, &green, &blue);
            any = (red | green | blue) != 0;
        }
    }
    SDL_UnlockSurface(surface);
    return any;
}

struct Probe {
    FILE* log = nullptr;
    double start = 0;
    double painting = -1;
    double polled = -1;
    bool seen_light = false;

    Probe() {
        const char* file = std::getenv("VANDREL_PROBE_LOG");
        const char* start_seconds = std::getenv("VANDREL_PROBE_START");
        if (!file || !*file) return;
        start = start_seconds ? std::atof(start_seconds) * 1000 : now_ms();
        log = std::fopen(file, "w");
        if (log) std::setvbuf(log, nullptr, _IOLBF, 0);
    }
};

Probe& probe() {
    static Probe the_probe;
    return the_probe;
}

// Notes a frame as shown once `show` has shown it; `light` tells whether it shows anything.
template <class Show, class Light>
void note_shown(Show show, Light light) {
    Probe& noted = probe();
    if (!noted.log) return (void)show();
    // Looking for light costs time of its own, which is left out of the figures.
    const double looking = now_ms();
    if (!noted.seen_light) noted.seen_light = light();
    const double looked = now_ms() - looking;
    show();
    const double shown = now_ms() - looked;
    const auto since = [&](double moment) { return moment < 0 ? -1 : shown - moment; };
    std::fprintf(noted.log, "%.3f %.3f %.3f %d %ld\n", shown - noted.start, since(noted.painting), since(noted.polled),
                 noted.seen_light ? 1 : 0, resident_kib());
    noted.painting = -1;
}

} // namespace

extern "C" {

int SDL_PollEvent(SDL_Event* event) {
    static auto* const next = real<int(SDL_Event*)>("SDL_PollEvent");
    const int pending = next(event);
    // A frame's work starts here, and one that differs nothing from the last is not shown at all.
    if (!pending) probe().polled = now_ms(), probe().painting = -1;
    return pending;
}

int SDL_RenderClear(SDL_Renderer* renderer) {
    static auto* const next = real<int(SDL_Renderer*)>("SDL_RenderClear");
    if (probe().painting < 0) probe().painting = now_ms();
    return next(renderer);
}

// The painter plans a frame before it lays anything, and no longer clears the screen: its first call on the renderer
// is to paint the whole of it.
int SDL_RenderSetClipRect(SDL_Renderer* renderer, const SDL_Rect* rect) {
    static auto* const next = real<int(SDL_Renderer*, const SDL_Rect*)>("SDL_RenderSetClipRect");
    if (probe().painting < 0) probe().painting = now_ms();
    return next(renderer, rect);
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
    static auto* const next = real<void(SDL_Renderer*)>("SDL_RenderPresent");
    note_shown([&] { next(renderer); }, [&] { return lit(renderer); });
}

// Painted in software, a frame begins by asking for the window's pixels.
SDL_Surface* SDL_GetWindowSurface(SDL_Window* window) {
    static auto* const next = real<SDL_Surface*(SDL_Window*)>("SDL_GetWindowSurface");
    if (probe().painting < 0) probe().painting = now_ms();
    return next(window);
}

int SDL_UpdateWindowSurface(SDL_Window* window) {
    static auto* const next = real<int(SDL_Window*)>("SDL_UpdateWindowSurface");
    static auto* const surface_of = real<SDL_Surface*(SDL_Window*)>("SDL_GetWindowSurface");
    int result = 0;
    note_shown([&] { result = next(window); }, [&] { return lit(surface_of(window)); });
    return result;
}

// Or only where the frame differs from the last.
int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count) {
    static auto* const next = real<int(SDL_Window*, const SDL_Rect*, int)>("SDL_UpdateWindowSurfaceRects");
    static auto* const surface_of = real<SDL_Surface*(SDL_Window*)>("SDL_GetWindowSurface");
    int result = 0;
    note_shown([&] { result = next(window, rects, count); }, [&] { return lit(surface_of(window)); });
    return result;
}
}
