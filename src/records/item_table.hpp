#pragma once

#include <span>
#include <string_view>

// The items that the game knows. The world check holds the world's files to the same table.
namespace vandrel {

// The wear of a weapon or armour that is as good as new.
inline constexpr int full_wear = 1000;

struct ItemInfo {
    int id;
    std::string_view name;
    std::string_view description;
};

// Every item, by rising id.
std::span<const ItemInfo> all_items();

// An item's name and description. The server may hand out any id, so one outside the table is a curiosity.
const ItemInfo& item_info(int id);

// Whether the table has the item. 0 is nothing.
bool is_item(int id);

} // namespace vandrel
