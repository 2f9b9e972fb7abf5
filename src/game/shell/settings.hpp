#pragma once

#include "game/shell/device.hpp"

#include <cstdint>
#include <string>

namespace vandrel {

// What a run of the game is started with.
struct Settings {
    Device device;
    std::uint64_t seed = 1;
    // Opens the editor in place of the title.
    bool editor = false;

    // HOST or HOST:PORT.
    std::string server = "127.0.0.1:8080";
    // Speaks HTTPS even to this machine, as a page that was served over it must.
    bool always_tls = false;
    // Sent with the editors' saves.
    std::string author_key;

    // Left empty, their buttons open nothing.
    std::string update_page;
    std::string supporters_page;
    // Where the Landmaster sends people for tips.
    std::string web_site;
};

} // namespace vandrel
