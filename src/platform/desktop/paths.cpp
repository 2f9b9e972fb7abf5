/*
 * Finds the running program's folder through Linux's /proc and reads the baked clip list whole,
 * throwing rather than returning part of it.
 */
#include "platform/desktop/paths.hpp"

#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace vandrel {

std::filesystem::path program_folder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

std::string read_baked_clips(const std::filesystem::path& art_folder) {
    const std::filesystem::path file = art_folder / "clips.txt";
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    // An empty file is treated like a missing one.
    if (error || size == 0) throw std::runtime_error("there is no baked art in " + art_folder.string());
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::string text(size, '\0');
    // The read fails if the file has shrunk since it was measured; the peek past the last byte
    // catches one that grew.
    if (!in.read(text.data(), static_cast<std::streamsize>(size)) || in.peek() != std::ifstream::traits_type::eof())
        throw std::runtime_error("cannot read " + file.string() + ": it changed while it was read");
    return text;
}

} // namespace vandrel
