#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <sys/types.h>
#include <thread>
#include <unordered_map>
#include <unordered_set>

namespace vandrel::server {

// Hangs up on connections that outstay their time. An idle time-out alone would let a client hold its place for ever
// by sending a byte now and then.
//
// When there are too many, a connection that waits for a request makes way: one that has sent no byte yet, or an idle
// one that is kept alive, from the address that holds the most. A request that is arriving within its time, down to
// the first byte of its first line, or that is being answered, is never cut short to make room; a newcomer is turned
// away instead, whatever it has sent.
//
// Its one lock is taken last: nothing is called with it held but `shutdown` and a look at a socket that never waits,
// so the network's threads, which call in here from their handlers, never wait on it for long and never in a circle.
class Watchdog {
public:
    using Clock = std::chrono::steady_clock;
    using Now = std::function<Clock::time_point()>;

    enum class Phase {
        waiting,   // for a request, no byte of which has come yet
        arriving,  // its first bytes have come
        answering, // the reply is being made or sent
    };

    // Room for `room` connections in all and `room_per_address` from any one address. Looks at the time on `now`
    // every `every`, and whenever `look` is called.
    Watchdog(std::size_t room, std::size_t room_per_address, Now now = Clock::now,
             std::chrono::milliseconds every = std::chrono::milliseconds(250));
    ~Watchdog();

    // A new connection, waiting for its first request.
    void open(int socket, std::string address, std::chrono::milliseconds time);
    // A new time from now on.
    void allow(int socket, Phase phase, std::chrono::milliseconds time);
    // Within the time that it has.
    void begin(int socket, Phase phase);
    // Whether it was hung up on, for outstaying its time or to make room.
    bool was_cut(int socket);
    // Whether it was hung up on for outstaying its time.
    bool was_late(int socket);

    // Must come before the socket is closed, since its number is then given to another.
    void forget(int socket);

    // Hangs up on those whose time is out, before it returns.
    void look();

    std::size_t size();

private:
    struct Watched {
        std::string address;
        Phase phase;
        Clock::time_point deadline;
        ino_t identity;
        bool cut = false;
        bool late = false;
    };
    using Connections = std::unordered_map<int, Watched>;

    // The one that makes way when the newcomer's address, or the whole server, is over its room.
    Connections::iterator to_shed(Connections::iterator newcomer);
    // The one of an address's that waits and whose time is nearest its end. One found to have unread bytes is marked
    // arriving and passed over; the newcomer is not looked at so.
    Connections::iterator first_to_go(const std::unordered_set<int>& household, int newcomer);
    void hang_up(Watched& watched, int socket);
    void erase(Connections::iterator connection);
    void hang_up_late();

    std::size_t room_;
    std::size_t room_per_address_;
    Now now_;
    std::chrono::milliseconds every_;
    std::mutex mutex_;
    std::condition_variable_any pause_;
    Connections connections_;
    std::unordered_map<std::string, std::unordered_set<int>> households_; // the sockets of each address
    std::jthread thread_;
};

} // namespace vandrel::server
