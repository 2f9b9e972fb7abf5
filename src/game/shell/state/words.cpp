/*
 * Finds a word by its place, or a place by its word, by eating blank-separated words off the front
 * of a view; the caller's own view stays whole.
 */
#include "game/shell/state/words.hpp"

#include <algorithm>

namespace vandrel {

namespace {

std::string_view take_word(std::string_view& list) {
    const std::string_view word = list.substr(0, list.find(' '));
    // The last word has no blank behind it, so the cut is capped at the list's length.
    list.remove_prefix(std::min(word.size() + 1, list.size()));
    return word;
}

} // namespace

// A place past the end gives an empty word.
std::string_view word_at(std::string_view list, int place) {
    for (int skipped = 0; skipped < place; ++skipped) take_word(list);
    return take_word(list);
}

std::optional<int> place_of(std::string_view list, std::string_view word) {
    for (int place = 0; !list.empty(); ++place) {
        if (take_word(list) == word) return place;
    }
    return std::nullopt;
}

} // namespace vandrel
