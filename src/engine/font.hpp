#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vandrel {

// The widths of the type face's letters, so that text wraps the same with or without a window.
class Font {
public:
    // As fractions of the size: the distance between lines, and from a line's top to its baseline.
    static constexpr double line_height = 1.15;
    static constexpr double ascent = 0.9;

    void set_advance(char32_t letter, double fraction_of_size) { advances_[letter] = fraction_of_size; }

    double width(std::string_view text, double size) const;
    // Breaks at line ends and blanks, and inside a word that is longer than a line.
    std::vector<std::string_view> wrap(std::string_view text, double size, double width) const;

private:
    std::string_view take_line(std::string_view& paragraph, double size, double width) const;

    std::map<char32_t, double> advances_;
};

// Where the UTF-8 letter after or before the one at `at` begins.
std::size_t next_letter(std::string_view text, std::size_t at);
std::size_t previous_letter(std::string_view text, std::size_t at);
std::size_t count_letters(std::string_view text);

} // namespace vandrel
