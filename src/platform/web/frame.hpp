#pragma once

#include "engine/draw_list.hpp"

namespace vandrel {

// A draw list in the flat form that page/painter.js reads: crossing into the page once a frame is far cheaper than
// once a command.
struct PackedFrame {
    std::vector<float> numbers;
    // Each command's picture or text, ended by a zero byte.
    std::string words;

    void pack(const DrawList& list, const Rect& view, const Transform& to_pixels);
};

// A baked picture's address on the page.
std::string picture_address(std::string_view image);

} // namespace vandrel
