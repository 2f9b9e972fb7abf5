#pragma once

#include "game/shell/state.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

// How each kind of field is spelled. A `parse` that fails leaves the value as it was.
namespace vandrel::field_text {

std::string spell(bool value);
std::string spell(int value);
std::string spell(double value);
std::string spell(const std::string& value);
std::string spell(const Loose& value);

bool parse(bool& value, std::string_view text);
bool parse(int& value, std::string_view text);
bool parse(double& value, std::string_view text);
bool parse(std::string& value, std::string_view text);
bool parse(Loose& value, std::string_view text);

template <typename Enum>
requires std::is_enum_v<Enum> std::string spell(Enum value) {
    return std::string(to_word(value));
}

// 0 and the empty word both stand for the first enumerator, however that is spelled.
template <typename Enum>
requires std::is_enum_v<Enum>
bool parse(Enum& value, std::string_view text) {
    const std::optional<Enum> parsed = text.empty() || text == "0" ? Enum{} : from_word<Enum>(text);
    if (parsed) value = *parsed;
    return parsed.has_value();
}

// The spelling that a field has by its type.
template <typename T>
struct Plain {
    static std::string read(const T& value) { return spell(value); }
    static bool write(T& value, std::string_view text) { return parse(value, text); }
};

// A text that is 0 while it is empty.
struct TextOrZero {
    static std::string read(const std::string& value);
    static bool write(std::string& value, std::string_view text);
};

// A number, or "maze".
struct LevelCode {
    static std::string read(int code);
    static bool write(int& code, std::string_view text);
};

// 0 before the first ride.
struct CartDirection {
    static std::string read(Direction direction);
    static bool write(Direction& direction, std::string_view text);
};

// A word, or the ticks that are left of the glide.
struct Teleport {
    static std::string read(const PlayState& play);
    static bool write(PlayState& play, std::string_view text);
};

// A word, or the level type that runs.
struct Challenge {
    static std::string read(const DailyOrders& orders);
    static bool write(DailyOrders& orders, std::string_view text);
};

} // namespace vandrel::field_text
