/*
 * Finds where the program and its data lie, and answers a request for a file by its name.
 * serve_file checks the name first, then the disk, then whether the browser's copy still holds,
 * and only then loads the body or leaves the path for the server to stream.
 */
#include "server/files.hpp"

#include "records/text.hpp"
#include "server/service.hpp"

#include <algorithm>
#include <fmt/format.h>
#include <fstream>

namespace vandrel::server {
namespace {

namespace fs = std::filesystem;

constexpr std::pair<std::string_view, std::string_view> content_types[]{
    {".html", "text/html; charset=utf-8"},
    {".js", "text/javascript; charset=utf-8"},
    {".css", "text/css; charset=utf-8"},
    {".txt", "text/plain; charset=utf-8"},
    {".json", "application/json"},
    {".wasm", "application/wasm"},
    {".png", "image/png"},
    {".svg", "image/svg+xml"},
    {".ico", "image/x-icon"},
    {".mp3", "audio/mpeg"},
    {".wav", "audio/wav"},
    {".ogg", "audio/ogg"},
    {".otf", "font/otf"},
    {".ttf", "font/ttf"},
};

std::string_view content_type(std::string_view name) {
    for (const auto& [extension, type] : content_types) {
        // Case counts: "a.PNG" falls through to the plain byte type.
        if (name.ends_with(extension)) return type;
    }
    return "application/octet-stream";
}

bool is_plain_step(std::string_view step) {
    // The empty test also stops a name that begins with "/", which would replace the folder when
    // joined; the dot test stops ".." and hidden names alike.
    return !step.empty() && !step.starts_with('.') && step.find('\0') == std::string_view::npos;
}

} // namespace

fs::path beside_program(const fs::path& name) {
    return fs::read_symlink("/proc/self/exe").parent_path() / name;
}

fs::path default_data_folder() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return fs::path(data) / "vandrel";
    const char* home = std::getenv("HOME");
    // With neither variable set the path is empty, and serve_file finds nothing in an empty
    // folder.
    return home ? fs::path(home) / ".local/share/vandrel" : fs::path();
}

std::optional<Response> serve_file(const fs::path& folder, std::string_view name, const Request& request) {
    if (folder.empty() || !std::ranges::all_of(split(name, "/"), is_plain_step)) return std::nullopt;
    const fs::path file = folder / name;
    // With an error code, a missing or unreachable file is an ordinary miss, not an exception.
    std::error_code unreachable;
    if (!fs::is_regular_file(file, unreachable)) return std::nullopt;

    // The names never change between builds, so a browser may keep a file but must ask whether it still holds.
    const auto size = fs::file_size(file);
    Response response{.content_type = std::string(content_type(name)),
                      .cache_control = "no-cache",
                      .etag = fmt::format("\"{:x}{:x}\"", size, fs::last_write_time(file).time_since_epoch().count())};
    if (request.if_none_match == response.etag) {
        response.status = 304;
        return response;
    }
    if (request.streams_files) {
        response.file = file;
        return response;
    }
    response.body.resize(size);
    std::ifstream in(file, std::ios::binary);
    // A file that has shrunk since its size was taken reads short and counts as none.
    if (!in.read(response.body.data(), static_cast<std::streamsize>(size))) return std::nullopt;
    return response;
}

} // namespace vandrel::server
