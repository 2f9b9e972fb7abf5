#include "engine/font.hpp"

#include "engine/words.hpp"

#include <algorithm>

namespace vandrel {
namespace {

constexpr double usual_advance = 0.55;

// How much better a break reads after a sentence or a clause than in the middle of one, in the squared share of the
// line that is left empty: enough to move a break by a word or two, never to leave a line half empty. A sentence's
// first word left at the end of a line reads as much worse.
constexpr double after_sentence = 0.05;
constexpr double after_clause = 0.02;

double ending(std::string_view word) {
    switch (word.back()) {
    case '.':
    case '!':
    case '?': return after_sentence;
    case ',':
    case ';':
    case ':': return after_clause;
    default: return 0;
    }
}

// What a break after the word `at` gains.
double break_bonus(const std::vector<std::string_view>& words, std::size_t at) {
    const bool opens_sentence = at > 0 && ending(words[at - 1]) == after_sentence;
    return ending(words[at]) - (opens_sentence ? after_sentence : 0);
}

// The words of a paragraph, as parts of it.
std::vector<std::string_view> words_in(std::string_view paragraph) {
    std::vector<std::string_view> words;
    for (std::size_t at = paragraph.find_first_not_of(' '); at != paragraph.npos;
         at = paragraph.find_first_not_of(' ', at)) {
        const std::size_t end = std::min(paragraph.find(' ', at), paragraph.size());
        words.push_back(paragraph.substr(at, end - at));
        at = end;
    }
    return words;
}

bool continues_letter(char byte) {
    return (static_cast<unsigned char>(byte) & 0xc0) == 0x80;
}

char32_t decoded(std::string_view letter) {
    const auto first = static_cast<unsigned char>(letter[0]);
    if (letter.size() == 1 || letter.size() > 4) return first;
    char32_t code = first & (0x7fu >> letter.size());
    for (const char byte : letter.substr(1)) code = code << 6 | (static_cast<unsigned char>(byte) & 0x3fu);
    return code;
}

} // namespace

double Font::width(std::string_view text, double size) const {
    double total = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t next = next_letter(text, at);
        const auto advance = advances_.find(decoded(text.substr(at, next - at)));
        total += advance != advances_.end() ? advance->second : usual_advance;
        at = next;
    }
    return total * size;
}

std::string_view Font::take_line(std::string_view& paragraph, double size, double width) const {
    std::size_t end = 0;
    for (double used = 0; end < paragraph.size();) {
        const std::size_t next = next_letter(paragraph, end);
        used += this->width(paragraph.substr(end, next - end), size);
        if (used > width && end > 0) break;
        end = next;
    }
    if (const auto blank = paragraph.rfind(' ', end); end < paragraph.size() && blank != paragraph.npos && blank > 0) {
        end = blank;
    }
    const std::string_view line = paragraph.substr(0, end);
    paragraph.remove_prefix(std::min(paragraph.find_first_not_of(' ', end), paragraph.size()));
    return line;
}

std::vector<std::string_view> Font::greedy_lines(std::string_view paragraph, double size, double width) const {
    std::vector<std::string_view> lines;
    do {
        lines.push_back(take_line(paragraph, size, width));
    } while (!paragraph.empty());
    return lines;
}

std::vector<std::string_view> Font::wrap(std::string_view text, double size, double width) const {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::vector<std::string_view> paragraph = greedy_lines(next_line(text), size, width);
        lines.insert(lines.end(), paragraph.begin(), paragraph.end());
    }
    return lines;
}

std::vector<std::string_view> Font::wrap_evenly(std::string_view text, double size, double width) const {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::string_view paragraph = next_line(text);
        std::vector<std::string_view> greedy = greedy_lines(paragraph, size, width);
        if (greedy.size() > 1) greedy = even_lines(paragraph, greedy.size(), size, width);
        lines.insert(lines.end(), greedy.begin(), greedy.end());
    }
    return lines;
}

// The fewest squared shares of empty line over all the lines, the last one too, less what the breaks after sentences
// and clauses gain. A paragraph with a word longer than a line is left as `wrap` breaks it.
std::vector<std::string_view> Font::even_lines(std::string_view paragraph, std::size_t count, double size,
                                               double width) const {
    const std::vector<std::string_view> words = words_in(paragraph);
    const std::size_t total = words.size();
    const auto line = [&](std::size_t first, std::size_t end) {
        const std::size_t from = static_cast<std::size_t>(words[first].data() - paragraph.data());
        const std::size_t to =
            static_cast<std::size_t>(words[end - 1].data() - paragraph.data()) + words[end - 1].size();
        return paragraph.substr(from, to - from);
    };
    constexpr double never = 1e18;
    // cost[k][j]: the best way to set the first j words in k lines, and where its last line starts.
    std::vector<std::vector<double>> cost(count + 1, std::vector<double>(total + 1, never));
    std::vector<std::vector<std::size_t>> start(count + 1, std::vector<std::size_t>(total + 1, 0));
    cost[0][0] = 0;
    for (std::size_t k = 1; k <= count; ++k) {
        for (std::size_t end = k; end <= total; ++end) {
            for (std::size_t first = end; first-- > k - 1;) {
                if (cost[k - 1][first] >= never) continue;
                const double used = this->width(line(first, end), size);
                if (used > width) break;
                const double empty = (width - used) / width;
                const double bonus = end < total ? break_bonus(words, end - 1) : 0;
                const double tried = cost[k - 1][first] + empty * empty - bonus;
                if (tried < cost[k][end]) cost[k][end] = tried, start[k][end] = first;
            }
        }
    }
    if (cost[count][total] >= never) return greedy_lines(paragraph, size, width);
    std::vector<std::string_view> lines(count);
    for (std::size_t k = count, end = total; k > 0; end = start[k--][end]) lines[k - 1] = line(start[k][end], end);
    return lines;
}

std::size_t next_letter(std::string_view text, std::size_t at) {
    if (at < text.size()) ++at;
    while (at < text.size() && continues_letter(text[at])) ++at;
    return at;
}

std::size_t previous_letter(std::string_view text, std::size_t at) {
    if (at > 0) --at;
    while (at > 0 && continues_letter(text[at])) --at;
    return at;
}

std::size_t count_letters(std::string_view text) {
    return text.size() - static_cast<std::size_t>(std::count_if(text.begin(), text.end(), continues_letter));
}

} // namespace vandrel
