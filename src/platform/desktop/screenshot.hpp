#pragma once

#include "engine/draw_list.hpp"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace vandrel {

// Paints frames into PNG files, with no window.
class Screenshots {
public:
    explicit Screenshots(std::filesystem::path art_folder);
    ~Screenshots();

    // Throws when a picture cannot be read or the file cannot be written.
    void save(const DrawList& list, Rect view, int pixel_width, int pixel_height, const std::filesystem::path& png);
    // Paints a frame over the last, as a window does, keeping what it has made. Throws when a picture cannot be read.
    void paint(const DrawList& list, Rect view, int pixel_width, int pixel_height) {
        painted(list, view, pixel_width, pixel_height);
    }
    // The frame's pixels as 0xRRGGBB, row by row from the top. Throws when a picture cannot be read.
    std::vector<std::uint32_t> pixels(const DrawList& list, Rect view, int pixel_width, int pixel_height);

private:
    struct Screen;

    Screen& painted(const DrawList& list, Rect view, int pixel_width, int pixel_height);

    std::filesystem::path art_folder_;
    std::unique_ptr<Screen> screen_;
};

// Where VANDREL_REMAKE_PICTURES is set in the environment, reference pictures are written anew, not compared.
bool remaking_references();

// Compares a frame's pixels, as `Screenshots::pixels` gives them, with a reference picture, exactly. Returns what
// differs, or nothing where every pixel is the same; where they differ, a picture of the reference, the frame and where
// they differ, side by side, is written beside the reference as NAME.difference.png. When references are remade, the
// frame is written as the reference instead. Throws when a picture cannot be read or written.
std::string against_reference(std::span<const std::uint32_t> pixels, int width, int height,
                              const std::filesystem::path& reference);

} // namespace vandrel
