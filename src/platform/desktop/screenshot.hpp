#pragma once

#include "engine/draw_list.hpp"

#include <filesystem>
#include <memory>

namespace vandrel {

// Paints frames into PNG files, with no window.
class Screenshots {
public:
    explicit Screenshots(std::filesystem::path art_folder);
    ~Screenshots();

    // Throws when a picture cannot be read or the file cannot be written.
    void save(const DrawList& list, Rect view, int pixel_width, int pixel_height, const std::filesystem::path& png);

private:
    struct Canvas;

    std::filesystem::path art_folder_;
    std::unique_ptr<Canvas> canvas_;
};

} // namespace vandrel
