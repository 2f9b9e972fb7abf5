/*
 * Cuts, checks and lowers text byte by byte, by ASCII ranges and UTF-8's own rules, never by the
 * locale. No state is shared. The pieces from split are views, so the text they were cut from must
 * outlive them.
 */
#include "records/text.hpp"

#include <algorithm>

namespace vandrel {

std::vector<std::string_view> split(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> pieces;
    for (auto cut = text.find(separator); cut != std::string_view::npos; cut = text.find(separator)) {
        pieces.push_back(text.substr(0, cut));
        text.remove_prefix(cut + separator.size());
    }
    // What follows the last separator, even nothing: "a/" cut at "/" gives "a" and an empty piece.
    pieces.push_back(text);
    return pieces;
}

bool is_key(std::string_view text) {
    const auto allowed = [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    };
    return !text.empty() && std::all_of(text.begin(), text.end(), allowed);
}

std::string lower_case(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lowered;
}

bool is_typed_text(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at++]);
        if (lead < ' ' || lead == 0x7f) return false;
        if (lead < 0x80) continue;

        // The shortest form only, and no surrogate halves or letters past U+10FFFF.
        const std::size_t followers = lead >= 0xf0 ? 3 : lead >= 0xe0 ? 2 : 1;
        // The size test keeps the loop below from reading past the end of the text.
        if (lead < 0xc2 || lead > 0xf4 || text.size() - at < followers) return false;
        // Keeps the lead's payload: 0xc3 & 0x1f is 3, and the follower 0xa9 makes it 3 << 6 |
        // 0x29, which is 0xe9.
        unsigned letter = lead & (0x3f >> followers);
        for (std::size_t n = 0; n < followers; ++n) {
            const auto follower = static_cast<unsigned char>(text[at++]);
            if ((follower & 0xc0) != 0x80) return false;
            letter = letter << 6 | (follower & 0x3f);
        }
        const unsigned least[]{0x80, 0x800, 0x10000};
        if (letter < least[followers - 1] || (letter >= 0xd800 && letter <= 0xdfff) || letter > 0x10ffff) return false;
    }
    return true;
}

} // namespace vandrel
