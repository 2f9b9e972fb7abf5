#pragma once

#include "engine/node.hpp"
#include "game/shell/state/loose.hpp"

// The spots in which a store shows its goods.

namespace vandrel {

// Whether a ware's place holds anything: its id, code or name is neither 0 nor empty.
inline bool stocked(const Loose& item) {
    return !(item == 0);
}

// "25G", with the price as the server wrote it.
inline std::string price_tag(const Loose& price) {
    return price.text() + "G";
}

void empty_spot(Node& spot);
void fill_spot(Node& spot, int picture);

// An item with its amount, which for a weapon or an armour is a meter of its wear.
void show_goods(Node& spot, int id, const Loose& amount);

// An item with how much of it the knight carries.
void show_count(Node& spot, int id, int count);

} // namespace vandrel
