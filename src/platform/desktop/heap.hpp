#pragma once

#include "platform/desktop/window.hpp"

#include <cstddef>
#include <malloc.h>

namespace vandrel {

// How a program with a window holds the C library's heap to the pictures that it shows.
class Heap {
public:
    // Painted without a graphics card, the game makes a picture of nearly a screen's size every few frames for what
    // turns. Once such a picture is freed, the C library would raise the size from which memory gets pages of its own,
    // and keep the next ones in its heap, which then holds tens of MiB that it never gives back. Held where it starts,
    // each large picture's pages go back as soon as it does. Set once, before the window opens.
    static void keep_large_pictures_apart() { mallopt(M_MMAP_THRESHOLD, 256 << 10); }

    // After each frame shown: once a screen's worth of pictures has been let go of, mostly what the last scene left,
    // the C library is asked to give back the free pages in its heap, which it would otherwise keep.
    void after_frame(Window& window) {
        if ((let_go_ += window.pictures_let_go()) < 4u * window.width() * window.height()) return;
        malloc_trim(0);
        let_go_ = 0;
    }

private:
    std::size_t let_go_ = 0;
};

} // namespace vandrel
