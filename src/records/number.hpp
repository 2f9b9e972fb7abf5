#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vandrel {

// Reads text as a decimal number. Blank text is 0; a word is not-a-number.
double to_number(std::string_view text);

// Rounds halves up, so -2.5 becomes -2. Not-a-number stays what it is.
double round_half_up(double value);

// Rounds halves up into an int. Not-a-number becomes 0 and huge values stop at a billion.
int round_to_int(double value);

// Reads text as a number and rounds it into an int.
int to_int(std::string_view text);

// A whole number as the game writes one: digits alone, after a minus where `negative` allows one, that an int holds (a
// full stack of a billion has ten). Nothing for anything else, a blank, a plus or a point included.
std::optional<int> read_whole(std::string_view text, bool negative);

// The shortest plain decimal that reads back as the value: "3", "0.25", never an exponent. Not-a-number is "NaN".
std::string number_text(double value);

} // namespace vandrel
