#pragma once

#include "records/fault.hpp"
#include "records/item_table.hpp"

// What a shop's ware must be for the knight to get what its shelf shows. The world check refuses a world with a ware
// that is not, and the shop leaves such a ware off its shelf, so that it never takes money for it.
namespace vandrel {

// Weapons and armour, whose amount is their wear out of `full_wear`.
constexpr bool is_gear(int item) {
    return (item >= 1 && item <= 49) || (item >= 500 && item <= 899);
}

// Whether a shop can hand the item over: the game knows it, and the bag keeps it or it credits something at once. The
// pick-ups that only work where a level places them, the jars, the duck, the party ball and the super items cannot be.
bool can_be_sold(int item);

// The fault of a ware of `amount` (its wear, for gear) for `price`. Nothing when it is sound.
Fault ware_fault(int item, int amount, int price);

} // namespace vandrel
