#pragma once

#include <optional>
#include <string>

namespace vandrel {

// What is wrong with a record, in one line. Nothing when it is sound.
using Fault = std::optional<std::string>;

} // namespace vandrel
