#pragma once

#include "game/items/item_table.hpp"

namespace vandrel {

class Game;

// Whether a find never takes a place in the bag.
constexpr bool works_on_the_spot(int id) {
    return between(id, 300, 349) || between(id, 356, 376) || is_super_item(id);
}

// What a coin or a purse is worth; 0 for anything else.
int gnit_value(int id);

// Credits money, health or power, or starts a party.
void apply_instant_find(Game& game, int id);

} // namespace vandrel
