#pragma once

#include <chrono>
#include <functional>

namespace vandrel::server {

// The clock of the server whose loop runs on this thread, as its options give it, for Asio's timers: a timer asks its
// clock for the time with no word of which server it serves, so each loop's thread is told its server's clock when it
// starts. On any other thread it is the steady clock.
struct LoopClock {
    using duration = std::chrono::steady_clock::duration;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<LoopClock>;
    using Source = std::function<std::chrono::steady_clock::time_point()>;
    static constexpr bool is_steady = true;

    static time_point now() {
        return time_point((source ? (*source)() : std::chrono::steady_clock::now()).time_since_epoch());
    }

    // For as long as it lives, this thread's clock is `clock`.
    class Use {
    public:
        explicit Use(const Source& clock) { source = &clock; }
        ~Use() { source = nullptr; }
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;
    };

private:
    static inline thread_local const Source* source = nullptr;
};

} // namespace vandrel::server
