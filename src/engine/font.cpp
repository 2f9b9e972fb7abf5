#include "engine/font.hpp"

#include "engine/words.hpp"

#include <algorithm>

namespace vandrel {
namespace {

constexpr double usual_advance = 0.55;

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

std::vector<std::string_view> Font::wrap(std::string_view text, double size, double width) const {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        std::string_view paragraph = next_line(text);
        do {
            lines.push_back(take_line(paragraph, size, width));
        } while (!paragraph.empty());
    }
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
