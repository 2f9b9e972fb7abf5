#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace vandrel::server {

// Hangs up on connections that outstay their time. An idle time-out alone would let a client hold its place for ever
// by sending a byte now and then.
class Watchdog {
public:
    // With more than `room` connections, the one whose time is nearest its end makes way.
    explicit Watchdog(std::size_t room);

    void allow(int socket, std::chrono::milliseconds time);

    // Must come before the socket is closed, since its number is then given to another.
    void forget(int socket);

private:
    using Clock = std::chrono::steady_clock;

    void watch(std::stop_token stop);

    std::size_t room_;
    std::mutex mutex_;
    std::unordered_map<int, Clock::time_point> deadlines_;
    std::jthread thread_;
};

} // namespace vandrel::server
