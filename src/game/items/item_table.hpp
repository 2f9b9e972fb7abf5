#pragma once

#include "records/item_table.hpp"

namespace vandrel {

// The ids that rules name. The clip `ItemIcon` shows every item on the picture of its id.
namespace item {
inline constexpr int torch = 40;
inline constexpr int lucky_rock = 59;
inline constexpr int uncut_rock = 96;
inline constexpr int trash = 97;
inline constexpr int strawberry = 101;
inline constexpr int gold_fish = 144;
inline constexpr int acorn = 152;
inline constexpr int glass_heart = 202;
inline constexpr int glass_gem = 203;
inline constexpr int token = 350;
inline constexpr int purple_coin = 355;
inline constexpr int small_jar = 364;
inline constexpr int big_jar = 365;
inline constexpr int duck = 366;
inline constexpr int party_ball = 367;
inline constexpr int challenge_coin = 390;
inline constexpr int star_shard = 394;
inline constexpr int purple_gem = 406;
inline constexpr int king_hat = 408;
inline constexpr int diamond = 415;
inline constexpr int fairy_stone = 417;
inline constexpr int amulet = 900; // the first of the super items
} // namespace item

constexpr bool between(int id, int first, int last) {
    return id >= first && id <= last;
}

// Whether the item's amount is its wear, out of `full_wear`, and not a count.
constexpr bool wears_out(int id) {
    return id < 50 || between(id, 275, 299) || between(id, 500, 899);
}

constexpr bool is_food(int id) {
    return between(id, 100, 199);
}

constexpr bool is_jar(int id) {
    return id == item::small_jar || id == item::big_jar;
}

constexpr bool is_super_item(int id) {
    return id >= item::amulet;
}

} // namespace vandrel
