#pragma once

#include "records/fault.hpp"

#include <string>
#include <string_view>

namespace vandrel {

// A villager's or shopkeeper's name and the picture number of each part: "Hobbo Stubs:3:4:5:6:7:8".
struct LookCode {
    std::string name;
    int head = 0;
    int hair = 0;
    int shirt = 0;
    int sleeves = 0;
    int hands = 0;
    int shoes = 0;

    bool operator==(const LookCode&) const = default;
};

// A part that is missing or a word is 0.
LookCode read_look(std::string_view text);

// Why the text is not a name and six numbers.
Fault look_code_fault(std::string_view text);

} // namespace vandrel
