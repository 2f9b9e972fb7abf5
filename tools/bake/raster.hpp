#pragma once

#include "bake/files.hpp"

namespace vandrel::bake {

// Paints an SVG document into PNG files in the cache, unless they are there already, and describes the result:
// "X Y W H SLICE" and a line for each patch.
std::string rasterise(const std::string& document, const fs::path& cache);

// Copies the type face into the folder, and gives a `letter` line for the width of each of its letters.
std::string install_font(const fs::path& folder);

} // namespace vandrel::bake
