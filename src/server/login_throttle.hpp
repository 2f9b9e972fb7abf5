#pragma once

#include <chrono>
#include <map>
#include <mutex>
#include <string>

namespace vandrel::server {

// Makes an address wait a minute after ten failed logins to one name.
class LoginThrottle {
public:
    using Time = std::chrono::steady_clock::time_point;

    // Whether a try may go ahead. It counts as failed from now on, so that tries made side by side gain nothing.
    bool admit(std::string_view name, std::string_view peer, Time now);
    void succeeded(std::string_view name, std::string_view peer);

private:
    struct Failures {
        int count = 0;
        Time last;
    };

    std::mutex mutex_;
    std::map<std::string, Failures> failures_;
    Time next_sweep_;
};

} // namespace vandrel::server
