#pragma once

#include "game/shell/state.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace vandrel {

// A field's value as the number or word that the game's terms give it; nothing for an unknown name.
std::optional<std::string> read_field(const GameState& state, std::string_view name);

// Fails, and changes nothing, for an unknown name or a value that the field cannot hold.
bool write_field(GameState& state, std::string_view name, std::string_view value);

// The names of every field, in the same order, with each run of digits as `#` and the first and last name of each
// family so written: `item#n  item1n to item64n`.
std::string field_families();

// Every field as a line `name=value`, always in the same order.
std::string dump_fields(const GameState& state);

} // namespace vandrel
