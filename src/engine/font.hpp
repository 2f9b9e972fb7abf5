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
    // Into as many lines as `wrap`, but with the breaks where the lines of each paragraph come out most even, so that a
    // short last word is never left alone on a line of its own; a break after a sentence or a clause is taken before
    // one as even in the middle of it. For lines set in the middle, whose ragged sides both show.
    std::vector<std::string_view> wrap_evenly(std::string_view text, double size, double width) const;

private:
    std::string_view take_line(std::string_view& paragraph, double size, double width) const;
    std::vector<std::string_view> greedy_lines(std::string_view paragraph, double size, double width) const;
    std::vector<std::string_view> even_lines(std::string_view paragraph, std::size_t count, double size,
                                             double width) const;

    std::map<char32_t, double> advances_;
};

// Where the UTF-8 letter after or before the one at `at` begins.
std::size_t next_letter(std::string_view text, std::size_t at);
std::size_t previous_letter(std::string_view text, std::size_t at);
std::size_t count_letters(std::string_view text);

} // namespace vandrel
