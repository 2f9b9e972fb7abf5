#pragma once

#include "records/look_code.hpp"

#include <vector>

namespace vandrel {

struct WheelPrize {
    int id;
    const char* name;
    // Of the wheel's fifteen, which are all of one size.
    std::vector<int> sectors;
};

// All in which one prize wheel differs from another.
struct WheelStore {
    const char* spinnertype; // its label on the panel
    int entry_view;          // the panel's picture until it is paid for
    int disc;                // which wheel that view shows
    int spins;               // for one token

    const char* storename;
    const char* village;
    LookCode owner;

    const char* greeting;
    const char* round_starts;
    const char* spin_starts;
    const char* no_room;
    const char* round_bought;
    const char* slowing;
    const char* before_prize;
    const char* after_prize;
    const char* spin_again;
    const char* buy_more;

    std::vector<WheelPrize> prizes;
};

WheelStore wheel_of_magic();
WheelStore wheel_of_desserts();
WheelStore wheel_of_junk();

} // namespace vandrel
