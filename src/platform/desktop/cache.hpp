#pragma once

#include <boost/container_hash/hash.hpp>
#include <cstddef>
#include <list>
#include <optional>
#include <unordered_map>
#include <utility>

namespace vandrel {

// Keeps what was used most recently, within a budget. A value tells its size through bytes(); a key is hashed as
// Boost hashes it, through a hash_value of its own where it has one.
template <class Key, class Value>
class Cache {
public:
    // The value lives at least until the next trim, unless room is made for another.
    template <class Make>
    Value& get(const Key& key, Make make) {
        auto found = index_.find(key);
        const bool fresh = found == index_.end();
        if (fresh) {
            entries_.push_front({key, make()});
            bytes_ += entries_.front().value.bytes();
            found = index_.emplace(key, entries_.begin()).first;
        }
        entries_.splice(entries_.begin(), entries_, found->second);
        Entry& entry = *found->second;
        if (fresh || entry.used != round_) used_ += entry.value.bytes();
        entry.used = round_;
        return entry.value;
    }

    // The value kept for the key, if any, which is not counted as used. It may be changed, not its size.
    Value* find(const Key& key) {
        const auto found = index_.find(key);
        return found == index_.end() ? nullptr : &found->second->value;
    }

    // Takes a value out, unless it has been used since the last trim.
    std::optional<Value> take_unused(const Key& key) {
        const auto found = index_.find(key);
        if (found == index_.end() || found->second->used == round_) return std::nullopt;
        std::optional<Value> value{std::move(found->second->value)};
        bytes_ -= value->bytes();
        entries_.erase(found->second);
        index_.erase(found);
        return value;
    }

    // Drops the stalest values until the rest fit, sparing those used since the last trim, and starts a new round.
    void trim(std::size_t budget) {
        fit(budget);
        ++round_;
        used_ = 0;
    }

    // How many bytes the values used since the last trim hold, those made among them.
    std::size_t used() const { return used_; }

    // Drops the stalest values until the rest fit, sparing those used since the last trim.
    void fit(std::size_t budget) {
        while (bytes_ > budget && entries_.back().used != round_) drop_stalest();
    }

    // Drops the stalest values, sparing none, until a value of `bytes` more would fit, or none is left.
    void make_room(std::size_t bytes, std::size_t budget) {
        while (!entries_.empty() && bytes_ + bytes > budget) drop_stalest();
    }

    // Drops what no round of the last `rounds` used, however little it holds.
    void forget_unused(unsigned rounds) {
        while (!entries_.empty() && round_ - entries_.back().used > rounds) drop_stalest();
    }

    // How many bytes all that was dropped held, since the last call.
    std::size_t dropped() { return std::exchange(dropped_, 0); }

private:
    void drop_stalest() {
        dropped_ += entries_.back().value.bytes();
        bytes_ -= entries_.back().value.bytes();
        index_.erase(entries_.back().key);
        entries_.pop_back();
    }

    struct Entry {
        Key key;
        Value value;
        unsigned used = 0;
    };

    std::list<Entry> entries_;
    std::unordered_map<Key, typename std::list<Entry>::iterator, boost::hash<Key>> index_;
    std::size_t bytes_ = 0;
    std::size_t used_ = 0;
    std::size_t dropped_ = 0;
    unsigned round_ = 0;
};

} // namespace vandrel
