#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace vandrel::bake {

// Gives a name's text, or throws.
using Lookup = std::function<std::string(std::string_view name)>;

// Replaces each {name} by its text and each {sum} by its value.
std::string substituted(std::string_view text, const Lookup& lookup);

} // namespace vandrel::bake
