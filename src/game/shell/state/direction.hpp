#pragma once

namespace vandrel {

// A way of steering or of riding.
enum class Direction { off, left, right, up, down };
constexpr const char* words(Direction) {
    return "off left right up down";
}

} // namespace vandrel
