#pragma once

#include "game/items/item_table.hpp"

#include <optional>

namespace vandrel {

class Game;

inline constexpr int first_party = 368;
inline constexpr int party_count = 9;

constexpr bool is_party(int id) {
    return between(id, first_party, first_party + party_count - 1);
}

// Starts the party of a party item. Others that run go on.
void partyon(Game& game, int id);

// The food that drops turn into while a party runs.
std::optional<int> party_food(Game& game);

} // namespace vandrel
