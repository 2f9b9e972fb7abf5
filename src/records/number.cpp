/*
 * Converts between text and numbers, leniently through to_number and strictly through read_whole.
 */
#include "records/number.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace vandrel {

double to_number(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n";
    constexpr double not_a_number = std::numeric_limits<double>::quiet_NaN();

    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return 0;
    const std::string digits(text.substr(first, text.find_last_not_of(blanks) - first + 1));
    // strtod by itself would also take "inf", "nan" and hexadecimal such as "0x10"; this keeps
    // them out.
    if (digits.find_first_not_of("0123456789+-.eE") != std::string::npos) return not_a_number;

    char* end = nullptr;
    const double value = std::strtod(digits.c_str(), &end);
    // strtod stops at the first character that it cannot use, so "1-2" or a lone "-" leaves a rest
    // and is no number.
    return *end == '\0' ? value : not_a_number;
}

double round_half_up(double value) {
    return std::floor(value + 0.5);
}

int round_to_int(double value) {
    constexpr double limit = 1e9;
    // The clamp comes before the cast, because casting a double that an int cannot hold is
    // undefined.
    return std::isnan(value) ? 0 : static_cast<int>(std::clamp(round_half_up(value), -limit, limit));
}

int to_int(std::string_view text) {
    return round_to_int(to_number(text));
}

std::optional<int> read_whole(std::string_view text, bool negative) {
    const std::string_view digits = negative && text.starts_with('-') ? text.substr(1) : text;
    if (digits.empty() || digits.size() > 10 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    long long value = 0;
    for (const char digit : digits) value = value * 10 + (digit - '0');
    // Ten digits fit a long long, so the sum cannot overflow before this test. It looks at the
    // size without the sign, so -2147483648 is refused too.
    if (value > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(digits.size() < text.size() ? -value : value);
}

std::string number_text(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    // Also catches negative zero, which would print as "-0".
    if (value == 0) return "0";

    char text[400];
    for (int decimals = 0; decimals <= 20; ++decimals) {
        std::snprintf(text, sizeof text, "%.*f", decimals, value);
        // Stops at the first length that reads back exactly: 0.25 is tried as "0", "0.2" and then
        // "0.25".
        if (std::strtod(text, nullptr) == value) break;
    }
    return text;
}

} // namespace vandrel
