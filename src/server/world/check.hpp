#pragma once

#include "server/world/world.hpp"

#include <set>

namespace vandrel::server {

// Everything wrong with the world in a folder: what cannot be read, and what breaks a rule of docs/world.md.
Problems check_world(const std::filesystem::path& folder, const std::filesystem::path& music_folder);

// Every level, store and track that is named exists.
void check_references(const World& world, const std::set<std::string>& tracks, Problems& problems);

} // namespace vandrel::server
