#pragma once

#include "records/fault.hpp"
#include "records/form.hpp"
#include "server/login_throttle.hpp"
#include "server/secrets.hpp"
#include "server/service.hpp"
#include "server/storage/database.hpp"

namespace vandrel::server {

// Thrown to answer with a 4xx status. Scripts check everything before they change anything.
struct Refusal {
    int status;
    std::string reason;
};

// What lives as long as the server does.
struct Backend {
    explicit Backend(ServiceOptions given);

    ServiceOptions options;
    Database database;
    PasswordHasher passwords;
    LoginThrottle throttle;
    LoginThrottle creations{20}; // by address alone, as each account made costs a hash
};

// One request to a script. Its readers refuse a variable that is missing or malformed.
struct Call {
    Backend& backend;
    const Request& request;
    std::string_view script; // in a folder of scripts, the name of the one that is asked for
    Form variables;
    std::chrono::sys_seconds now;
    std::string set_cookie;
    std::string note; // for the log
    static inline const std::string empty;

    const World& world() const { return *backend.options.world; }

    const std::string& text(std::string_view name) const;
    const std::string& key(std::string_view name) const;
    // A whole number, as the game writes one.
    int number(std::string_view name, int least, int most) const;
    int count(std::string_view name, int most) const { return number(name, 0, most); }
    // Text that a player typed, or none when it is missing.
    const std::string& typed(std::string_view name, std::size_t longest) const;
    const std::string& record(std::string_view name, Fault (*fault_of)(std::string_view)) const;
};

// Refuses text that is not a short run of letters and digits.
void require_key(std::string_view name, std::string_view text);

} // namespace vandrel::server
