#include "records/wares.hpp"

#include "records/item_table.hpp"

#include <string>

namespace vandrel {
namespace {

// What the bag always makes of one of these, whatever amount a ware names.
std::optional<int> fixed_amount(int item) {
    if (item == 61) return 1;
    if (item == 60) return 10;
    if (item == 165 || item == 166) return 5;
    if (item == 167 || item == 168) return 2;
    // A purse, a coin, a potion or a party works on the spot, once, whatever the amount.
    if ((item >= 346 && item <= 349) || (item >= 356 && item <= 376)) return 1;
    return std::nullopt;
}

} // namespace

bool can_be_sold(int item) {
    const bool placed_only = (item >= 300 && item <= 345) || (item >= 364 && item <= 367);
    return is_item(item) && !placed_only && item < 900;
}

Fault shelf_fault(int item, int amount) {
    const std::string named = "item " + std::to_string(item), worn = std::to_string(amount);
    if (!can_be_sold(item)) return named + " cannot be handed over by a shop";
    if (is_gear(item) && amount > full_wear)
        return named + " is sold at wear " + worn + ", but wear is at most " + std::to_string(full_wear);
    if (const auto fixed = fixed_amount(item); fixed && amount != *fixed)
        return named + " is sold " + worn + " at a time, but always comes " + std::to_string(*fixed);
    if (amount < 1) return named + " is sold " + worn + " at a time";
    return std::nullopt;
}

Fault ware_fault(int item, int amount, int price) {
    if (const Fault fault = shelf_fault(item, amount)) return fault;
    const std::string named = "item " + std::to_string(item);
    if (price < 1) return named + " is sold for nothing";
    return std::nullopt;
}

} // namespace vandrel
