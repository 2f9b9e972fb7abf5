#pragma once

#include "server/http/loop_clock.hpp"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace vandrel::server {

// Chooses who makes way when there are too many connections; it keeps only what it needs for that, and does nothing
// to a connection but ask it to go. Each connection holds itself to its own time.
//
// When there are too many, a connection that waits for a request makes way: one that has sent no byte yet, or an idle
// one that is kept alive, from the address that holds the most, whichever's time runs out first. A request that is
// arriving, down to the first byte of its first line, or that is being answered, is never cut short to make room; a
// newcomer is turned away instead.
//
// Its one lock is held only while a connection comes or goes: nothing is called with it held.
class Crowd {
public:
    enum class Phase : unsigned char {
        waiting,   // for a request, no byte of which has come yet
        arriving,  // its first bytes have come
        answering, // the reply is being made or sent
    };

    // What the crowd knows of a connection, which the connection keeps up to date as it goes.
    class Place {
    public:
        virtual ~Place() = default;

        void set(Phase phase, LoopClock::time_point deadline) {
            deadline_ = deadline.time_since_epoch().count();
            phase_ = phase;
        }
        void set(Phase phase) { phase_ = phase; }
        Phase phase() const { return phase_; }
        LoopClock::rep deadline() const { return deadline_; }

        // Asked from any thread, with no lock held; the connection goes on its own loop, or says why it stays by
        // `Crowd::spare`.
        virtual void make_way() = 0;

    private:
        std::atomic<Phase> phase_ = Phase::waiting;
        std::atomic<LoopClock::rep> deadline_ = 0;
    };

    // Room for `room` connections in all and `room_per_address` from any one address.
    Crowd(std::size_t room, std::size_t room_per_address) : room_(room), room_per_address_(room_per_address) {}

    // A newcomer, which waits for its first request; false when it is turned away, and is not counted. Another may
    // be asked to make way.
    bool enter(const std::shared_ptr<Place>& place, const std::string& address);
    // One that was asked to make way but whose request had begun meanwhile.
    void spare(const Place& place);
    // Before it is destroyed; one that was asked to make way counts until then. True when it leaves fewer than half
    // of the most that there were since it last said so, of 64 or more, or none of a crowd of 64 or more: the memory
    // that they held may be given back.
    bool leave(const Place& place);

    std::size_t size() const;

private:
    struct Entry {
        std::weak_ptr<Place> place;
        std::string address;
        bool asked = false; // to make way
    };
    using Household = std::unordered_set<const Place*>;

    // The one that makes way when the newcomer's address, or the whole server, is over its room; the newcomer itself
    // when it is to be turned away.
    const Place* to_shed(const std::string& address, const Place* newcomer);
    // The one of a household's that waits and whose time is nearest its end, the newcomer last; none when none waits.
    const Place* first_to_go(const Household& household, const Place* newcomer);
    void erase(const Place* place);

    std::size_t room_;
    std::size_t room_per_address_;
    mutable std::mutex mutex_;
    std::unordered_map<const Place*, Entry> entries_;
    std::unordered_map<std::string, Household> households_;
    std::size_t most_ = 0;            // since it last said that many had gone
    std::size_t most_since_none_ = 0; // since the last had gone
};

} // namespace vandrel::server
