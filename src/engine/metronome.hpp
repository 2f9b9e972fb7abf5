#pragma once

#include "engine/draw_list.hpp"

#include <chrono>

namespace vandrel {

// Tells when ticks are due. Times count from any fixed moment.
class Metronome {
public:
    using Time = std::chrono::duration<double>;

    explicit Metronome(Time now) : next_(now) {}

    // How many ticks to run now. The rest of a long stall is let go, so that the game never races.
    int due(Time now) {
        int ticks = 0;
        for (; next_ <= now && ticks < most_at_once; next_ += period) ++ticks;
        if (next_ <= now) next_ = now + period;
        return ticks;
    }

    Time next() const { return next_; }

private:
    static constexpr Time period{1.0 / ticks_per_second};
    static constexpr int most_at_once = 4;

    Time next_;
};

} // namespace vandrel
