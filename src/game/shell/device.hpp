#pragma once

namespace vandrel {

// What the game runs on, and its screen in pixels.
struct Device {
    enum class Kind { desktop, touch, web };

    Kind kind = Kind::desktop;
    int width = 1024;
    int height = 768;
};

} // namespace vandrel
