/*
 * Finds, reads and writes whole files, and names content by its hash.
 */
#include "bake/files.hpp"

#include <fmt/format.h>
#include <sodium.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>

namespace vandrel::bake {

std::vector<fs::path> files_in(const fs::path& folder, std::string_view extension) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.path().extension() == extension) files.push_back(entry.path());
    }
    // The file system lists entries in no fixed order, and the baked output must not depend on it.
    std::sort(files.begin(), files.end());
    return files;
}

std::string read_file(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::ostringstream content;
    content << in.rdbuf();
    return std::move(content).str();
}

void write_file(const fs::path& file, std::string_view content) {
    // The part lies beside the target, so that rename() stays on one file system and swaps it in
    // whole; the thread's id keeps two workers apart.
    const fs::path part = fmt::format("{}.{}.part", file.string(), gettid());
    std::ofstream out(part, std::ios::binary);
    out << content;
    // Closing flushes the rest, so a full disk may show only now.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + file.string());
    fs::rename(part, file);
}

std::string fingerprint(std::string_view content) {
    std::array<unsigned char, crypto_generichash_BYTES_MIN> hash{};
    crypto_generichash(hash.data(), hash.size(), reinterpret_cast<const unsigned char*>(content.data()), content.size(),
                       nullptr, 0);
    // 8 bytes of the hash make 16 hex digits.
    return fmt::format("{:02x}", fmt::join(hash.begin(), hash.begin() + 8, ""));
}

} // namespace vandrel::bake
