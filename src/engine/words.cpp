/*
 * Cuts lines of art into words and reads numbers, colours and quoted text from them. words_of and
 * pieces_of both cut through find_outside, so quotes and brackets follow one rule. What they
 * return are views into the caller's text, which has to outlive them; unquoted returns a string of
 * its own.
 */
#include "engine/words.hpp"

#include "engine/library.hpp"

#include <cmath>
#include <cstdlib>

namespace vandrel {
namespace {

// Where the next separator outside quotes and brackets stands, or the text's size.
std::size_t find_outside(std::string_view text, char separator) {
    int depth = 0;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Inside quotes a backslash hides the next character, so \" does not end the quote.
        if (quoted && c == '\\') {
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (!quoted) {
            // In "(1, 2), 3" the comma found is the one at 6, since the one at 2 lies at depth 1.
            if (c == separator && depth == 0) return i;
            depth += (c == '(' || c == '{') - (c == ')' || c == '}');
        }
    }
    if (quoted || depth != 0) throw ArtError("a quote or bracket is left open");
    return text.size();
}

std::string_view trimmed(std::string_view text) {
    // The \r goes too, so that lines ending in \r\n read like the others.
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

} // namespace

std::vector<std::string_view> words_of(std::string_view line) {
    std::vector<std::string_view> words;
    for (line = trimmed(line); !line.empty();) {
        // A # with text right behind it opens a comment only at the start of the line: "tint #fff
        // # note" gives tint and #fff.
        if (line[0] == '#' && (words.empty() || line.size() == 1 || line[1] == ' ')) break;
        const std::size_t end = find_outside(line, ' ');
        words.push_back(line.substr(0, end));
        line = trimmed(line.substr(end));
    }
    return words;
}

std::vector<std::string_view> pieces_of(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    while (!text.empty()) {
        const std::size_t end = find_outside(text, separator);
        pieces.push_back(trimmed(text.substr(0, end)));
        // A separator at the very end adds no empty piece: "a," gives one piece, but "a,,b" gives
        // three.
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return pieces;
}

std::string_view next_line(std::string_view& text) {
    const std::string_view line = text.substr(0, text.find('\n'));
    // The last line may lack its \n, so the cut stops at the text's end. A blank line also returns
    // empty; only an empty `text` tells that all is read.
    text.remove_prefix(std::min(line.size() + 1, text.size()));
    return line;
}

std::string unquoted(std::string_view word) {
    if (word.size() < 2 || word.front() != '"') return std::string(word);
    std::string text;
    for (std::size_t i = 1; i + 1 < word.size(); ++i) {
        const bool escaped = word[i] == '\\';
        if (escaped) ++i;
        text += escaped && word[i] == 'n' ? '\n' : word[i];
    }
    return text;
}

double read_number(std::string_view word) {
    const std::string digits(word);
    char* end = nullptr;
    const double value = std::strtod(digits.c_str(), &end);
    // strtod has to use up the whole word, so "12px" throws, and so does "1e999", which overflows
    // to infinity.
    if (digits.empty() || *end != '\0' || !std::isfinite(value)) throw ArtError("'" + digits + "' is not a number");
    return value;
}

int read_whole(std::string_view word) {
    const double value = read_number(word);
    // The bound keeps the cast within a 32-bit int. "1e3" passes, "2.5" does not.
    if (value != std::floor(value) || std::abs(value) > 1e9) {
        throw ArtError("'" + std::string(word) + "' is not a whole number");
    }
    return static_cast<int>(value);
}

Color read_color(std::string_view word) {
    const bool hex = word.starts_with('#') && word.find_first_not_of("0123456789abcdefABCDEF", 1) == word.npos;
    std::string digits;
    if (hex) {
        // Short forms double each digit: #f80 becomes ff8800 and, with the opaque alpha added
        // below, ff8800ff.
        for (const char digit : word.substr(1)) digits.append(word.size() <= 5 ? 2 : 1, digit);
    }
    if (digits.size() == 6) digits += "ff";
    if (digits.size() != 8) throw ArtError("'" + std::string(word) + "' is not a colour");

    const auto value = static_cast<std::uint32_t>(std::strtoull(digits.c_str(), nullptr, 16));
    Color color = Color::rgb(value >> 8);
    color.alpha = static_cast<std::uint8_t>(value);
    return color;
}

} // namespace vandrel
