#pragma once

#include <optional>
#include <string_view>

namespace vandrel {

// Each enum of the state is followed by a function `words`, which spells its enumerators in order with blanks between.
// These are the words of replies, clip labels and scenarios.

// The word at a place of such a list, counted from 0.
std::string_view word_at(std::string_view list, int place);

std::optional<int> place_of(std::string_view list, std::string_view word);

template <typename Enum>
std::string_view to_word(Enum value) {
    return word_at(words(value), static_cast<int>(value));
}

// The enumerator that a word spells, if there is one.
template <typename Enum>
std::optional<Enum> from_word(std::string_view word) {
    const std::optional<int> place = place_of(words(Enum{}), word);
    if (!place) return std::nullopt;
    return static_cast<Enum>(*place);
}

} // namespace vandrel
