/*
 * Counts connections in two maps under one lock, by place and by address, and picks one to go when
 * either limit is passed. A newcomer is entered first and judged after, so the counts include it.
 * The maps must agree, since first_to_go looks up the members of a household in entries_.
 */
#include "server/http/crowd.hpp"

#include <algorithm>
#include <functional>
#include <vector>

namespace vandrel::server {

bool Crowd::enter(const std::shared_ptr<Place>& place, const std::string& address) {
    // Declared outside the lock's block, so that this hold on the place is let go only once the
    // lock is free. Were it the last hold on a session, its destructor would call leave, which
    // takes the same lock.
    std::shared_ptr<Place> shed;
    {
        const std::scoped_lock lock(mutex_);
        entries_.try_emplace(place.get(), Entry{place, address});
        households_[address].insert(place.get());
        most_ = std::max(most_, entries_.size());
        most_since_none_ = std::max(most_since_none_, entries_.size());
        if (households_[address].size() <= room_per_address_ && entries_.size() <= room_) return true;
        const Place* chosen = to_shed(address, place.get());
        if (chosen == place.get()) {
            erase(place.get());
            return false;
        }
        Entry& entry = entries_.at(chosen);
        entry.asked = true;
        shed = entry.place.lock(); // none: it is going already
    }
    if (shed) shed->make_way();
    return true;
}

void Crowd::spare(const Place& place) {
    const std::scoped_lock lock(mutex_);
    if (const auto entry = entries_.find(&place); entry != entries_.end()) entry->second.asked = false;
}

bool Crowd::leave(const Place& place) {
    const std::scoped_lock lock(mutex_);
    erase(&place);
    if (entries_.empty()) { // the last few of a crowd, which halving alone never reaches
        const bool many = most_since_none_ >= 64;
        most_ = most_since_none_ = 0;
        return many;
    }
    // After a most of 100 this is true at 49 left, as 49 * 2 is under 100. most_ is then 49, so
    // the next time needs 64 again, or none left.
    if (most_ < 64 || entries_.size() * 2 >= most_) return false;
    most_ = entries_.size();
    return true;
}

std::size_t Crowd::size() const {
    const std::scoped_lock lock(mutex_);
    return entries_.size();
}

// One that was asked to make way still counts until it has gone, so that a flood cannot outrun the shedding.
const Crowd::Place* Crowd::to_shed(const std::string& address, const Place* newcomer) {
    if (const Household& household = households_.at(address); household.size() > room_per_address_) {
        return first_to_go(household, newcomer);
    }
    std::vector<const Household*> busiest;
    busiest.reserve(households_.size());
    for (const auto& [_, household] : households_) busiest.push_back(&household);
    std::ranges::sort(busiest, std::greater{}, &Household::size);
    // The busiest address may have none that can go, so the search moves on to smaller ones, as
    // far as the newcomer's own household at the latest.
    for (const Household* household : busiest) {
        if (const Place* shed = first_to_go(*household, newcomer)) return shed;
    }
    return newcomer;
}

const Crowd::Place* Crowd::first_to_go(const Household& household, const Place* newcomer) {
    const Place* shed = nullptr;
    for (const Place* place : household) {
        // The bare pointer is good here because a place must leave, under this lock, before it is
        // destroyed.
        if (place == newcomer || entries_.at(place).asked || place->phase() != Phase::waiting) continue;
        if (!shed || place->deadline() < shed->deadline()) shed = place;
    }
    // The newcomer waits too, but goes only when no other that waits can: it is turned away.
    return shed || !household.contains(newcomer) ? shed : newcomer;
}

void Crowd::erase(const Place* place) {
    const auto entry = entries_.find(place);
    if (entry == entries_.end()) return;
    const auto household = households_.find(entry->second.address);
    household->second.erase(place);
    // An address with no connections left is dropped, or the map would keep every address ever
    // seen.
    if (household->second.empty()) households_.erase(household);
    entries_.erase(entry);
}

} // namespace vandrel::server
