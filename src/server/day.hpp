#pragma once

#include "server/world/world.hpp"

namespace vandrel::server {

// What all players share on one date. It follows from the date and the calendar alone.
struct Day {
    int number; // days since the calendar's first
    const Order& order;
    std::string_view weather;
    int prize_place;

    // The member of a list whose turn it is.
    template <typename T>
    const T& turn(const std::vector<T>& turns) const {
        return turn_on(number, turns);
    }

    template <typename T>
    static const T& turn_on(int day, const std::vector<T>& turns) {
        const int count = static_cast<int>(turns.size());
        return turns[static_cast<std::size_t>((day % count + count) % count)];
    }
};

Day day_of(const Calendar& calendar, std::chrono::sys_seconds time);

int year_of(std::chrono::sys_seconds time);
int hour_of_the_year(std::chrono::sys_seconds time);
int hour_of_the_day(std::chrono::sys_seconds time);

} // namespace vandrel::server
