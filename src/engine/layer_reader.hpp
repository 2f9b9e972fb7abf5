#pragma once

#include "engine/clip.hpp"

#include <span>

namespace vandrel {

using Words = std::span<const std::string_view>;

// The nth word of a line, which must be there.
std::string_view word_at(Words words, std::size_t index);
// Four numbers, from the nth word on.
Rect read_rect(Words words, std::size_t index);

// Reads a `draw`, `child`, `fill` or `text` line.
Layer read_layer(Words words, const Library& library);
// Reads a `key`, `wave`, `sway` or `drift` line into the layer above it.
void read_movement(Words words, Layer& layer);
// Works out a layer's extents, once all its lines are read.
void measure(Layer& layer);

} // namespace vandrel
