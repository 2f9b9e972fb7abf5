#include "records/text.hpp"

#include <algorithm>

namespace vandrel {

std::vector<std::string_view> split(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> pieces;
    for (auto cut = text.find(separator); cut != std::string_view::npos; cut = text.find(separator)) {
        pieces.push_back(text.substr(0, cut));
        text.remove_prefix(cut + separator.size());
    }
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

} // namespace vandrel
