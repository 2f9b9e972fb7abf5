#include "server/http/watchdog.hpp"

#include <algorithm>
#include <functional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <vector>

namespace vandrel::server {
namespace {

// What tells one socket from another that was later given the same number.
ino_t identity_of(int socket) {
    struct stat facts {};
    return fstat(socket, &facts) == 0 ? facts.st_ino : 0;
}

// Whether bytes have come on a socket that the server has not read yet.
bool has_unread_bytes(int socket) {
    char byte = 0;
    return recv(socket, &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 1;
}

} // namespace

Watchdog::Watchdog(std::size_t room, std::size_t room_per_address, Now now, std::chrono::milliseconds every)
    : room_(room), room_per_address_(room_per_address), now_(std::move(now)), every_(every),
      thread_([this](std::stop_token stop) {
          std::unique_lock lock(mutex_);
          while (!stop.stop_requested()) {
              pause_.wait_for(lock, stop, every_, [] { return false; });
              hang_up_late();
          }
      }) {}

Watchdog::~Watchdog() {
    thread_.request_stop();
}

void Watchdog::open(int socket, std::string address, std::chrono::milliseconds time) {
    const std::scoped_lock lock(mutex_);
    if (const auto old = connections_.find(socket); old != connections_.end()) erase(old);
    households_[address].insert(socket);
    const auto [newcomer, _] = connections_.try_emplace(
        socket, Watched{std::move(address), Phase::waiting, now_() + time, identity_of(socket)});

    if (const auto shed = to_shed(newcomer); shed != connections_.end()) {
        hang_up(shed->second, shed->first);
    }
}

void Watchdog::allow(int socket, Phase phase, std::chrono::milliseconds time) {
    const std::scoped_lock lock(mutex_);
    if (const auto found = connections_.find(socket); found != connections_.end()) {
        found->second.phase = phase;
        found->second.deadline = now_() + time;
    }
}

void Watchdog::begin(int socket, Phase phase) {
    const std::scoped_lock lock(mutex_);
    if (const auto found = connections_.find(socket); found != connections_.end()) found->second.phase = phase;
}

bool Watchdog::was_cut(int socket) {
    const std::scoped_lock lock(mutex_);
    const auto found = connections_.find(socket);
    return found != connections_.end() && found->second.cut;
}

bool Watchdog::was_late(int socket) {
    const std::scoped_lock lock(mutex_);
    const auto found = connections_.find(socket);
    return found != connections_.end() && found->second.late;
}

void Watchdog::forget(int socket) {
    const std::scoped_lock lock(mutex_);
    if (const auto found = connections_.find(socket); found != connections_.end()) erase(found);
}

void Watchdog::look() {
    const std::scoped_lock lock(mutex_);
    hang_up_late();
}

std::size_t Watchdog::size() {
    const std::scoped_lock lock(mutex_);
    return connections_.size();
}

// Of those that wait, the one whose time is nearest its end goes; the newcomer waits too, so one is always found.
// One that was hung up on already still counts until it has gone, so that a flood cannot outrun the shedding.
Watchdog::Connections::iterator Watchdog::to_shed(Connections::iterator newcomer) {
    if (const auto& household = households_[newcomer->second.address]; household.size() > room_per_address_) {
        return first_to_go(household, newcomer->first);
    }
    if (connections_.size() <= room_) return connections_.end();

    std::vector<const std::unordered_set<int>*> busiest;
    busiest.reserve(households_.size());
    for (const auto& [address, household] : households_) busiest.push_back(&household);
    std::ranges::sort(busiest, std::greater{}, &std::unordered_set<int>::size);
    for (const auto* household : busiest) {
        if (const auto shed = first_to_go(*household, newcomer->first); shed != connections_.end()) return shed;
    }
    return connections_.end();
}

Watchdog::Connections::iterator Watchdog::first_to_go(const std::unordered_set<int>& household, int newcomer) {
    for (;;) {
        auto shed = connections_.end();
        for (const int socket : household) {
            const auto connection = connections_.find(socket);
            const Watched& watched = connection->second;
            if (watched.phase == Phase::waiting && !watched.cut &&
                (shed == connections_.end() || watched.deadline < shed->second.deadline)) {
                shed = connection;
            }
        }
        // On a busy machine the first bytes of a request can wait a while to be read: its request is arriving all
        // the same. The newcomer's have not been waited for, and it is turned away whatever it has sent.
        if (shed == connections_.end() || shed->first == newcomer ||
            identity_of(shed->first) != shed->second.identity || !has_unread_bytes(shed->first))
            return shed;
        shed->second.phase = Phase::arriving;
    }
}

// The connection's next read sees its end, and it is forgotten before its socket closes. One that was closed without a
// word is left alone.
void Watchdog::hang_up(Watched& watched, int socket) {
    if (identity_of(socket) == watched.identity) shutdown(socket, SHUT_RDWR);
    watched.cut = true;
}

void Watchdog::erase(Connections::iterator connection) {
    const auto household = households_.find(connection->second.address);
    household->second.erase(connection->first);
    if (household->second.empty()) households_.erase(household);
    connections_.erase(connection);
}

void Watchdog::hang_up_late() {
    const auto now = now_();
    for (auto& [socket, watched] : connections_) {
        if (!watched.cut && watched.deadline <= now) {
            hang_up(watched, socket);
            watched.late = true;
        }
    }
}

} // namespace vandrel::server
