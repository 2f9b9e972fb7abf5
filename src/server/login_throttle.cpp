/*
 * Counts tries for each pair of name and address in one map under one lock. A try is counted as it
 * is admitted, and a success wipes the pair's count.
 */
#include "server/login_throttle.hpp"

#include "records/text.hpp"

namespace vandrel::server {
namespace {

constexpr std::chrono::minutes wait{1};
constexpr std::chrono::minutes remembered{15};

std::string key(std::string_view name, std::string_view peer) {
    return lower_case(name).append("@").append(peer);
}

} // namespace

bool LoginThrottle::admit(std::string_view name, std::string_view peer, Time now) {
    const std::scoped_lock lock(mutex_);
    if (now >= next_sweep_) {
        std::erase_if(failures_, [&](const auto& entry) { return now - entry.second.last > remembered; });
        next_sweep_ = now + wait;
    }

    Failures& failures = failures_[key(name, peer)];
    if (failures.count == tries_) {
        // With ten tries, the eleventh is refused until a minute after the tenth. A refusal leaves
        // `last` alone, so asking again does not lengthen the wait.
        if (now - failures.last < wait) return false;
        failures.count = 0;
    }
    failures = {failures.count + 1, now};
    return true;
}

void LoginThrottle::succeeded(std::string_view name, std::string_view peer) {
    const std::scoped_lock lock(mutex_);
    failures_.erase(key(name, peer));
}

} // namespace vandrel::server
