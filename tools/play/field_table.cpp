/*
 * Keeps each named field as a byte distance from the start of one model GameState plus two
 * function pointers, so reading or writing the field in another state means adding the same
 * distance to that state's address.
 */
#include "field_table.hpp"

#include "records/text.hpp"

#include <stdexcept>

namespace vandrel {

std::string Field::read(const GameState& state) const {
    return reader(reinterpret_cast<const char*>(&state) + offset);
}

bool Field::write(GameState& state, std::string_view text) const {
    return writer(reinterpret_cast<char*>(&state) + offset, text);
}

FieldTable::FieldTable(const GameState& model) : model_(reinterpret_cast<const char*>(&model)) {}

void FieldTable::add(std::string name, const Member& member) {
    const Field field{static_cast<const char*>(member.address) - model_, member.read, member.write};
    if (!fields_.emplace(name, field).second) throw std::logic_error("two fields are named " + name);
}

void FieldTable::add_named(std::string_view list, std::initializer_list<Member> members) {
    const Member* member = members.begin();
    // A name without a dot is kept whole, since npos + 1 wraps to 0; "play.redkey" becomes
    // "redkey".
    for (const std::string_view path : split(list, ",")) add(std::string(path.substr(path.rfind('.') + 1)), *member++);
}

std::string FieldTable::numbered(std::string_view pattern, int number) {
    return std::string(pattern).replace(pattern.find('#'), 1, std::to_string(number));
}

} // namespace vandrel
