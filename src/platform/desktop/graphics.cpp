#include "platform/desktop/graphics.hpp"

#include <SDL.h>
#include <SDL_syswm.h>
#include <filesystem>

namespace vandrel {

namespace {

// From the extension GLX_MESA_query_renderer, which needs no OpenGL context.
constexpr int renderer_accelerated = 0x8186;

// The extensions of an X server through which OpenGL reaches a graphics card: the kernel's direct rendering, and
// NVIDIA's own driver.
constexpr const char* card_extensions[]{"DRI3", "DRI2", "NV-GLX"};

// SDL has loaded these already, and the same copies are asked here.
struct XLibraries {
    void* x11 = SDL_LoadObject("libX11.so.6");
    void* gl = nullptr;

    XLibraries() = default;
    XLibraries(const XLibraries&) = delete;
    ~XLibraries() {
        if (x11) SDL_UnloadObject(x11);
        // OpenGL stays loaded for the renderer that uses it next.
    }
};

bool x_offers_card(XLibraries& libraries, Display* display) {
    using QueryExtension = int (*)(Display*, const char*, int*, int*, int*);
    const auto query =
        reinterpret_cast<QueryExtension>(libraries.x11 ? SDL_LoadFunction(libraries.x11, "XQueryExtension") : nullptr);
    // Without a way to ask, SDL's choice stands.
    if (!query) return true;
    int opcode = 0, event = 0, error = 0;
    for (const char* extension : card_extensions)
        if (query(display, extension, &opcode, &event, &error)) return true;
    return false;
}

std::optional<bool> x_accelerated(XLibraries& libraries, Display* display, int screen) {
    libraries.gl = SDL_LoadObject("libGL.so.1");
    if (!libraries.gl) return std::nullopt;
    using Extensions = const char* (*)(Display*, int);
    using Lookup = void* (*)(const unsigned char*);
    using QueryRenderer = int (*)(Display*, int, int, int, unsigned*);
    const auto extensions = reinterpret_cast<Extensions>(SDL_LoadFunction(libraries.gl, "glXQueryExtensionsString"));
    const auto lookup = reinterpret_cast<Lookup>(SDL_LoadFunction(libraries.gl, "glXGetProcAddressARB"));
    if (!extensions || !lookup) return std::nullopt;
    // Asking for the extensions also finds the screen's driver, which the query below needs.
    const char* offered = extensions(display, screen);
    if (!offered || !SDL_strstr(offered, "GLX_MESA_query_renderer")) return std::nullopt;
    const auto query =
        reinterpret_cast<QueryRenderer>(lookup(reinterpret_cast<const unsigned char*>("glXQueryRendererIntegerMESA")));
    unsigned accelerated = 0;
    if (!query || !query(display, screen, 0, renderer_accelerated, &accelerated)) return std::nullopt;
    return accelerated != 0;
}

bool has_render_device() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error))
        if (entry.path().filename().string().starts_with("renderD")) return true;
    return false;
}

} // namespace

bool draws_faster_in_software(const GraphicsFacts& facts) {
    if (facts.renderer_named) return false;
    if (facts.video_driver != "x11" && facts.video_driver != "wayland") return false;
    if (!facts.card_offered) return true;
    return facts.accelerated == false;
}

GraphicsFacts graphics_facts(SDL_Window& window) {
    GraphicsFacts facts{.renderer_named = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr,
                        .video_driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : ""};
    if (facts.renderer_named) return facts;
    SDL_SysWMinfo info{};
    SDL_VERSION(&info.version);
    if (facts.video_driver == "x11" && SDL_GetWindowWMInfo(&window, &info) && info.subsystem == SDL_SYSWM_X11) {
        XLibraries libraries;
        Display* display = info.info.x11.display;
        facts.card_offered = x_offers_card(libraries, display);
        if (facts.card_offered) facts.accelerated = x_accelerated(libraries, display, DefaultScreen(display));
    } else if (facts.video_driver == "wayland") {
        facts.card_offered = has_render_device();
    }
    return facts;
}

} // namespace vandrel
