#pragma once

#include <filesystem>

namespace vandrel {

// Where the running program lies, with the built art, sounds and music beside it.
std::filesystem::path program_folder();

} // namespace vandrel
