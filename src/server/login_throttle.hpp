#pragma once

#include <chrono>
#include <map>
#include <mutex>
#include <string>

namespace vandrel::server {

// Makes an address wait a minute after ten failed logins to one name; with no name, after as many tries as it is
// given of anything.
class LoginThrottle {
public:
    using Time = std::chrono::steady_clock::time_point;

    explicit LoginThrottle(int tries = 10) : tries_(tries) {}

    // Whether a try may go ahead. It counts as failed from now on, so that tries made side by side gain nothing.
    bool admit(std::string_view name, std::string_view peer, Time now);
    void succeeded(std::string_view name, std::string_view peer);

private:
    struct Failures {
        int count = 0;
        Time last;
    };

    int tries_;
    std::mutex mutex_;
    std::map<std::string, Failures> failures_;
    Time next_sweep_;
};

} // namespace vandrel::server
