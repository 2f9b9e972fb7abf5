#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vandrel::bake {

namespace fs = std::filesystem;

// The files with an extension below a folder, in order.
std::vector<fs::path> files_in(const fs::path& folder, std::string_view extension);

std::string read_file(const fs::path& file);

// Others see the old file or the new, never a part.
void write_file(const fs::path& file, std::string_view content);

// A short name that stands for the content.
std::string fingerprint(std::string_view content);

} // namespace vandrel::bake
