#pragma once

#include "bake/bakery.hpp"

namespace vandrel::bake {

struct SheetOptions {
    int from = 1;
    int to = 1'000'000;
    int every = 1;
    // How long the children of each picture play before it is drawn.
    int ticks = 0;
    // 0 chooses one at which the sheet is easy to look at.
    double scale = 0;
    bool shapes = false;
    std::string background = "#7cbf5a";
    // Each "look=picture".
    std::vector<std::string> looks;
};

// Draws a clip's pictures, or an SVG file's drawings, side by side.
void draw_sheet(Bakery& bakery, std::string subject, const fs::path& png, const SheetOptions& options);

} // namespace vandrel::bake
