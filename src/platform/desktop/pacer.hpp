#pragma once

#include "engine/metronome.hpp"

#include <thread>

namespace vandrel {

// Keeps a loop to the game's pace by the machine's clock.
class Pacer {
public:
    // Sleeps until a tick is due, and tells how many are.
    int wait() {
        int ticks = 0;
        while ((ticks = metronome_.due(now())) == 0) std::this_thread::sleep_for(metronome_.next() - now());
        return ticks;
    }

private:
    static Metronome::Time now() { return std::chrono::steady_clock::now().time_since_epoch(); }

    Metronome metronome_{now()};
};

} // namespace vandrel
