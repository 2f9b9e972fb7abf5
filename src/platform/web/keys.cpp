/*
 * Finds the game's key for a browser's key event, by the key's name first and by its place on the
 * keyboard last.
 */
#include "platform/web/keys.hpp"

#include <cctype>
#include <map>

namespace vandrel {

Key key_of(const std::string& name, const std::string& place) {
    static const std::map<std::string, Key> named{
        {"ArrowLeft", Key::left}, {"ArrowRight", Key::right}, {"ArrowUp", Key::up},
        {"ArrowDown", Key::down}, {" ", Key::space},          {"Shift", Key::shift},
        {"Enter", Key::enter},    {"Tab", Key::tab},          {"Backspace", Key::backspace},
        {"Delete", Key::erase},   {"Home", Key::home},        {"End", Key::end},
    };
    if (const auto found = named.find(name); found != named.end()) return found->second;
    // A one-byte name is settled here, so "1" gives no key. A Cyrillic letter takes two bytes in
    // UTF-8 and goes on to its place, where "KeyA" gives A.
    if (name.size() == 1) return std::isalpha(name[0]) ? letter_key(name[0]) : Key::none;
    // Keyboards of other alphabets steer by where the keys lie.
    return place.size() == 4 && place.starts_with("Key") ? letter_key(place[3]) : Key::none;
}

} // namespace vandrel
