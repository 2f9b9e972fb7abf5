#pragma once

#include "engine/geometry.hpp"

#include <string>
#include <string_view>
#include <vector>

// The pieces of a line of art. Whatever cannot be read throws an ArtError.

namespace vandrel {

// Cuts a line at the blanks that stand outside quotes and brackets, and drops its comment.
std::vector<std::string_view> words_of(std::string_view line);

// Cuts at the separators that stand outside quotes and brackets, and trims the pieces.
std::vector<std::string_view> pieces_of(std::string_view text, char separator);

// Takes the first line off a text.
std::string_view next_line(std::string_view& text);

// A word without its quotes, with \n and \" spelled out.
std::string unquoted(std::string_view word);

double read_number(std::string_view word);
int read_whole(std::string_view word);

// #RGB, #RGBA, #RRGGBB or #RRGGBBAA.
Color read_color(std::string_view word);

} // namespace vandrel
