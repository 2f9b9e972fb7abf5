#include "server/http/watchdog.hpp"

#include <sys/socket.h>
#include <sys/stat.h>

namespace vandrel::server {
namespace {

// What tells one socket from another that was later given the same number.
ino_t identity_of(int socket) {
    struct stat facts {};
    return fstat(socket, &facts) == 0 ? facts.st_ino : 0;
}

} // namespace

Watchdog::Watchdog(std::size_t room, std::size_t room_per_address)
    : room_(room), room_per_address_(room_per_address), thread_([this](std::stop_token stop) { watch(stop); }) {}

void Watchdog::open(int socket, std::string address, std::chrono::milliseconds time) {
    const std::scoped_lock lock(mutex_);
    if (const auto old = connections_.find(socket); old != connections_.end()) erase(old);
    ++per_address_[address];
    const auto [newcomer, _] = connections_.try_emplace(
        socket, Watched{std::move(address), Phase::waiting, Clock::now() + time, identity_of(socket)});

    if (const auto shed = to_shed(newcomer->second.address); shed != connections_.end()) hang_up(shed);
}

void Watchdog::allow(int socket, Phase phase, std::chrono::milliseconds time) {
    const std::scoped_lock lock(mutex_);
    if (const auto found = connections_.find(socket); found != connections_.end()) {
        found->second.phase = phase;
        found->second.deadline = Clock::now() + time;
    }
}

void Watchdog::begin(int socket, Phase phase) {
    const std::scoped_lock lock(mutex_);
    if (const auto found = connections_.find(socket); found != connections_.end()) found->second.phase = phase;
}

void Watchdog::forget(int socket) {
    const std::scoped_lock lock(mutex_);
    if (const auto found = connections_.find(socket); found != connections_.end()) erase(found);
}

// Of those that wait, the one whose time is nearest its end goes; the newcomer waits too, so one is always found.
Watchdog::Connections::iterator Watchdog::to_shed(const std::string& newcomer) {
    std::string address;
    if (per_address_[newcomer] > room_per_address_) {
        address = newcomer;
    } else if (connections_.size() > room_) {
        std::size_t most = 0;
        for (const auto& [socket, watched] : connections_) {
            if (watched.phase == Phase::waiting && per_address_[watched.address] > most) {
                most = per_address_[watched.address];
                address = watched.address;
            }
        }
    } else {
        return connections_.end();
    }

    auto shed = connections_.end();
    for (auto connection = connections_.begin(); connection != connections_.end(); ++connection) {
        const Watched& watched = connection->second;
        if (watched.phase == Phase::waiting && watched.address == address &&
            (shed == connections_.end() || watched.deadline < shed->second.deadline)) {
            shed = connection;
        }
    }
    return shed;
}

// A connection that was closed without a word is only forgotten.
void Watchdog::hang_up(Connections::iterator connection) {
    if (identity_of(connection->first) == connection->second.identity) shutdown(connection->first, SHUT_RDWR);
    erase(connection);
}

void Watchdog::erase(Connections::iterator connection) {
    if (const auto count = per_address_.find(connection->second.address); --count->second == 0) {
        per_address_.erase(count);
    }
    connections_.erase(connection);
}

void Watchdog::watch(std::stop_token stop) {
    std::condition_variable_any pause;
    std::unique_lock lock(mutex_);
    while (!stop.stop_requested()) {
        pause.wait_for(lock, stop, std::chrono::milliseconds(250), [] { return false; });
        const auto now = Clock::now();
        for (auto connection = connections_.begin(); connection != connections_.end();) {
            const auto next = std::next(connection);
            if (connection->second.deadline <= now) hang_up(connection);
            connection = next;
        }
    }
}

} // namespace vandrel::server
