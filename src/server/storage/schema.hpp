#pragma once

#include "server/storage/sqlite.hpp"

#include <filesystem>

namespace vandrel::server {

// A connection for durable writes to the database of a data folder, both made if they are missing.
Connection open_database(const std::filesystem::path& folder);

} // namespace vandrel::server
