#pragma once

#include "game/items/item_table.hpp"

namespace vandrel {

class Game;

// Whether a find never takes a place in the bag.
constexpr bool works_on_the_spot(int id) {
    return between(id, 300, 349) || between(id, 356, 376) || is_super_item(id);
}

// Whether handing the knight this item through the bag gives him anything: it is one that the game knows, and the bag
// stores it, or on the spot it credits something or starts a party. A shop charges for nothing else and makes nothing
// else.
bool can_hand_over(int id);

// What a coin or a purse is worth; 0 for anything else.
int gnit_value(int id);

// Credits money, health or power, or starts a party.
void apply_instant_find(Game& game, int id);

} // namespace vandrel
