#pragma once

#include "records/fault.hpp"
#include "records/item_table.hpp"

// What a shop's ware must be for the knight to get what its shelf shows. The shop leaves a ware that he could not get
// off its shelf, so that it never takes money for it; the world check refuses that, and a ware given away, which a shop
// still hands over as it is told.
namespace vandrel {

// Weapons and armour, whose amount is their wear out of `full_wear`.
constexpr bool is_gear(int item) {
    return (item >= 1 && item <= 49) || (item >= 500 && item <= 899);
}

// Whether a shop can hand the item over: the game knows it, and the bag keeps it or it credits something at once. The
// pick-ups that only work where a level places them, the jars, the duck, the party ball and the super items cannot be.
bool can_be_sold(int item);

// Why the knight could not get a ware of `amount` (its wear, for gear) as the shelf shows it. Nothing when he could.
Fault shelf_fault(int item, int amount);

// The fault of a ware of `amount` for `price` in the world: a shelf fault, or a price of nothing.
Fault ware_fault(int item, int amount, int price);

} // namespace vandrel
