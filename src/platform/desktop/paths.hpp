#pragma once

#include <filesystem>

namespace vandrel {

// Where the running program lies, with the built art, sounds and music beside it.
std::filesystem::path program_folder();

// Where this user's records are kept unless a flag says otherwise.
std::filesystem::path default_data_folder();

} // namespace vandrel
