#pragma once

#include "engine/input.hpp"

namespace vandrel {

// The game's key for a browser's name of it ("ArrowLeft", "a") and of its place on the keyboard ("KeyA").
Key key_of(const std::string& name, const std::string& place);

} // namespace vandrel
