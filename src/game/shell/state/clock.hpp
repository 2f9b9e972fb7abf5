#pragma once

#include <string>

namespace vandrel {

enum class DayOrNight { none, day, night, sunrise };
constexpr const char* words(DayOrNight) {
    return "0 day night sunrise";
}

enum class Weather { off, rain, fog };
constexpr const char* words(Weather) {
    return "off rain fog";
}

// The clock fields that outlast a return to the title.
struct KeptClock {
    std::string thetime; // the device's time, as in "9:30 AM"
    double kinghour = 0; // the hours of the order's day that are gone
};

struct WorldClock : KeptClock {
    int houroftheyear = 0; // the server's, and the only clock of the chests
    int thisyear = 0;
    int theyear = 0; // the year of the chest timers

    DayOrNight dayornight = DayOrNight::none;
    Weather weather = Weather::off;      // here and now
    Weather savedweather = Weather::off; // the day's
    double snowspeed = 0;                // the fall and the drift of rain and snow
    double snowwind = 0;

    bool night() const { return dayornight == DayOrNight::night; }
};

} // namespace vandrel
