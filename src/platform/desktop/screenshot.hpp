#pragma once

#include "engine/draw_list.hpp"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace vandrel {

// Paints frames into PNG files, with no window.
class Screenshots {
public:
    explicit Screenshots(std::filesystem::path art_folder);
    ~Screenshots();

    // Throws when a picture cannot be read or the file cannot be written.
    void save(const DrawList& list, Rect view, int pixel_width, int pixel_height, const std::filesystem::path& png);
    // The frame's pixels as 0xRRGGBB, row by row from the top. Throws when a picture cannot be read.
    std::vector<std::uint32_t> pixels(const DrawList& list, Rect view, int pixel_width, int pixel_height);

private:
    struct Screen;

    Screen& painted(const DrawList& list, Rect view, int pixel_width, int pixel_height);

    std::filesystem::path art_folder_;
    std::unique_ptr<Screen> screen_;
};

} // namespace vandrel
