#pragma once

#include "server/message.hpp"

#include <filesystem>
#include <optional>

namespace vandrel::server {

// A file below `folder`. Nothing when there is none, or when `name` is hidden or leads out of the folder.
std::optional<Response> serve_file(const std::filesystem::path& folder, std::string_view name, const Request& request);

} // namespace vandrel::server
