/*
 * Turns field values into text and back for the field table. The spell and parse overloads handle
 * one plain value each, and the structs after them handle fields where a text has a special case
 * or covers two members. Teleport and Challenge try the text as a number first and hand a word to
 * the enum parse.
 */
#include "field_text.hpp"

#include "records/number.hpp"

#include <cmath>

namespace vandrel::field_text {

std::string spell(bool value) {
    return value ? "1" : "0";
}

std::string spell(int value) {
    return std::to_string(value);
}

std::string spell(double value) {
    return number_text(value);
}

std::string spell(const std::string& value) {
    return value;
}

std::string spell(const Loose& value) {
    return value.text();
}

bool parse(bool& value, std::string_view text) {
    const bool on = text == "1" || text == "true";
    if (!on && text != "0" && text != "false") return false;
    value = on;
    return true;
}

bool parse(int& value, std::string_view text) {
    // A fraction such as "2.5" is refused because no int equals it, and a NaN from to_number is
    // refused because it is unequal to everything.
    if (to_number(text) != to_int(text)) return false;
    value = to_int(text);
    return true;
}

bool parse(double& value, std::string_view text) {
    if (!std::isfinite(to_number(text))) return false;
    value = to_number(text);
    return true;
}

bool parse(std::string& value, std::string_view text) {
    value = text;
    return true;
}

bool parse(Loose& value, std::string_view text) {
    value = std::string(text);
    return true;
}

std::string TextOrZero::read(const std::string& value) {
    return value.empty() ? "0" : value;
}

bool TextOrZero::write(std::string& value, std::string_view text) {
    // Both "0" and the empty text store an empty string, so a stored "0" never comes from here.
    return parse(value, text == "0" ? "" : text);
}

std::string LevelCode::read(int code) {
    return code == maze_levelcode ? "maze" : spell(code);
}

bool LevelCode::write(int& code, std::string_view text) {
    if (text != "maze") return parse(code, text);
    code = maze_levelcode;
    return true;
}

std::string CartDirection::read(Direction direction) {
    return direction == Direction::off ? "0" : spell(direction);
}

bool CartDirection::write(Direction& direction, std::string_view text) {
    return parse(direction, text);
}

std::string Teleport::read(const PlayState& play) {
    return play.teleuse == TeleUse::gliding ? spell(play.teleglide) : spell(play.teleuse);
}

bool Teleport::write(PlayState& play, std::string_view text) {
    int ticks = 0;
    // A positive whole number such as "12" starts a glide of 12 ticks. "0" goes to the enum parse,
    // which picks the first TeleUse and leaves teleglide as it was.
    if (!parse(ticks, text) || ticks <= 0) return parse(play.teleuse, text);
    play.teleuse = TeleUse::gliding;
    play.teleglide = ticks;
    return true;
}

std::string Challenge::read(const DailyOrders& orders) {
    return orders.challengemode == ChallengeMode::running ? spell(orders.challengemodetype)
                                                          : spell(orders.challengemode);
}

bool Challenge::write(DailyOrders& orders, std::string_view text) {
    int leveltype = 0;
    // "0" counts as a number here, so it runs level type 0 and does not reach the enum parse's own
    // rule for 0.
    if (!parse(leveltype, text)) return parse(orders.challengemode, text);
    orders.run_challenge(leveltype);
    return true;
}

} // namespace vandrel::field_text
