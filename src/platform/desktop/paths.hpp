#pragma once

#include <filesystem>
#include <string>

namespace vandrel {

// Where the running program lies, with the built art, sounds and music beside it.
std::filesystem::path program_folder();

// The clip library of a folder of baked art, read into a string of its own size, which the library then holds for
// as long as the game runs. Throws where there is none, or where it cannot be read whole.
std::string read_baked_clips(const std::filesystem::path& art_folder);

} // namespace vandrel
