/*
 * Works out a date's order, weather and prize place, and the hour counts, all in UTC. The day
 * number seeds the dice, so a date gives the same day at each call with nothing stored. The Day
 * refers to an order inside the calendar, which must outlive it.
 */
#include "server/day.hpp"

#include <random>

namespace vandrel::server {

using namespace std::chrono;

Day day_of(const Calendar& calendar, sys_seconds time) {
    const int number = static_cast<int>((floor<days>(time) - calendar.first_day).count());
    const Order& order = Day::turn_on(number, calendar.orders);

    // The standard fixes this engine's output, though not that of its distributions.
    std::mt19937 dice(static_cast<unsigned>(number));
    const auto roll = [&](std::size_t sides) { return static_cast<int>(dice() % sides); };

    // The weather is rolled before the place, and swapping the rolls would change both. With 20
    // for rain and 10 for fog, 0 to 19 is rain and 20 to 29 fog.
    const int sky = roll(100);
    const std::string_view weather = sky < calendar.rain_percent                          ? "rain"
                                     : sky < calendar.rain_percent + calendar.fog_percent ? "fog"
                                                                                          : "off";
    const auto& places = order.prize_places;
    const int place = places.empty() ? 1 + roll(World::prize_place_count) : Day::turn_on(roll(places.size()), places);
    return {number, order, weather, place};
}

int year_of(sys_seconds time) {
    return static_cast<int>(year_month_day(floor<days>(time)).year());
}

int hour_of_the_year(sys_seconds time) {
    return static_cast<int>(floor<hours>(time - sys_days(year(year_of(time)) / January / 1)).count());
}

int hour_of_the_day(sys_seconds time) {
    // The year is counted from its first midnight, so hour 25 is 1 o'clock on its second day.
    return hour_of_the_year(time) % 24;
}

} // namespace vandrel::server
