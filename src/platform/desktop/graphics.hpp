#pragma once

#include <optional>
#include <string_view>

struct SDL_Window;

namespace vandrel {

// What the desktop tells of its means of drawing, found out without loading a graphics driver where that can be
// helped: loading one that turns out to draw in software costs longer than the game's whole start.
struct GraphicsFacts {
    // The player named a renderer in SDL_RENDER_DRIVER.
    bool renderer_named = false;
    std::string_view video_driver;
    // The display offers a way to a graphics card: on X, an extension by which OpenGL reaches one; elsewhere a
    // render device of the kernel's.
    bool card_offered = false;
    // Whether the OpenGL that the display would use draws on a graphics card, where its driver says.
    std::optional<bool> accelerated;
};

// Whether SDL's own renderer draws faster than its OpenGL one would: where OpenGL has no graphics card beneath it,
// it rasterises in software, several times slower than SDL does.
bool draws_faster_in_software(const GraphicsFacts& facts);

// Finds the facts for a window. The OpenGL driver is asked only where a graphics card may be there, and then on the
// window's own connection to the display, so that the accelerated renderer finds it loaded.
GraphicsFacts graphics_facts(SDL_Window& window);

} // namespace vandrel
