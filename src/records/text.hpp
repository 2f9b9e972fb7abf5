#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vandrel {

// Cuts text at every separator. Empty pieces are kept, so there is always at least one.
std::vector<std::string_view> split(std::string_view text, std::string_view separator);

// Whether text may be joined into an address or a file name: one or more letters and digits, nothing else.
bool is_key(std::string_view text);

std::string lower_case(std::string_view text);

// Whether text is what a player can type: well-formed UTF-8 without control characters.
bool is_typed_text(std::string_view text);

} // namespace vandrel
