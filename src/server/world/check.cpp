#include "server/world/check.hpp"

namespace vandrel::server {

Problems check_world(const std::filesystem::path& folder, const std::filesystem::path& music_folder) {
    Problems problems;
    const World world = read_world(folder, problems);
    check_references(world, music_folder, problems);
    return problems;
}

} // namespace vandrel::server
