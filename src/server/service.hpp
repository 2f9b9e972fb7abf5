#pragma once

#include "server/message.hpp"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>

namespace vandrel::server {

struct Backend;
struct World;

// Reads a world's folder. Throws std::runtime_error, naming file and line, when it has faults.
std::shared_ptr<const World> load_world(const std::filesystem::path& folder);

// A folder that is installed beside the running program: "world", "music", "web" or "art".
std::filesystem::path beside_program(const std::filesystem::path& name);

// $XDG_DATA_HOME/vandrel. Empty for a user without a home.
std::filesystem::path default_data_folder();

std::chrono::sys_seconds system_time();

struct ServiceOptions {
    std::shared_ptr<const World> world; // many services may share one; none: the one beside the program
    std::filesystem::path data_folder;  // empty: a database in memory
    std::filesystem::path music_folder = beside_program("music");
    std::filesystem::path web_folder = beside_program("web");
    std::string author_key; // empty: the editors' saves are refused
    std::function<std::chrono::sys_seconds()> clock = system_time;
    bool cheap_hashing = false; // for scenarios, whose passwords guard nothing
};

// The game's web server without a network. Any number of threads may call it.
class Service {
public:
    // Throws std::runtime_error when the data folder or its database cannot be used.
    explicit Service(ServiceOptions options);
    ~Service();

    // Never throws: what goes wrong becomes a status and a one-line reason.
    Response handle(const Request& request);

    // Whether the request is one that is answered in a moment, whatever it brings: the version check, the score
    // lists and the files. The others may wait for a hash or for the disk.
    static bool is_cheap(std::string_view path);

private:
    std::unique_ptr<Backend> backend_;
};

// 256 random bits as letters and digits, fit to be an author's key or a session's token.
std::string random_key();

} // namespace vandrel::server
