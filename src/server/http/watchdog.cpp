#include "server/http/watchdog.hpp"

#include <algorithm>
#include <sys/socket.h>

namespace vandrel::server {

Watchdog::Watchdog(std::size_t room) : room_(room), thread_([this](std::stop_token stop) { watch(stop); }) {}

void Watchdog::allow(int socket, std::chrono::milliseconds time) {
    const std::scoped_lock lock(mutex_);
    if (deadlines_.size() >= room_ && !deadlines_.contains(socket)) {
        const auto nearest = std::ranges::min_element(deadlines_, {}, [](const auto& entry) { return entry.second; });
        shutdown(nearest->first, SHUT_RDWR);
        deadlines_.erase(nearest);
    }
    deadlines_[socket] = Clock::now() + time;
}

void Watchdog::forget(int socket) {
    const std::scoped_lock lock(mutex_);
    deadlines_.erase(socket);
}

void Watchdog::watch(std::stop_token stop) {
    std::condition_variable_any pause;
    std::unique_lock lock(mutex_);
    while (!stop.stop_requested()) {
        pause.wait_for(lock, stop, std::chrono::milliseconds(250), [] { return false; });
        std::erase_if(deadlines_, [now = Clock::now()](const auto& entry) {
            const auto& [socket, deadline] = entry;
            if (deadline <= now) shutdown(socket, SHUT_RDWR);
            return deadline <= now;
        });
    }
}

} // namespace vandrel::server
