#pragma once

#include "game/shell/state/loose.hpp"
#include "records/one_based.hpp"

#include <array>
#include <string>

namespace vandrel {

// A stack of one item. An emptied slot may keep its id.
struct Slot {
    int id = 0;
    int amount = 0; // for a weapon or an armour, its wear out of 1000

    bool empty() const { return amount <= 0; }
    bool operator==(const Slot&) const = default;
};

// `item1n` and `item1a` onward. Only the first 48 slots are ever filled and saved.
using BagSlots = OneBased<Slot, 64>;
inline constexpr int usable_bag_slots = 48;

// `storeditem1n` and `storeditem1a` onward: the chest in the house.
using HouseStorage = OneBased<Slot, 48>;

inline constexpr int weapon_slot = 1;
inline constexpr int armor_slot = 2;
inline constexpr int special_slot = 3;
inline constexpr int food_slot = 4;

// `equip1` and `equip1am` onward, by the slot numbers above.
struct EquipSlots : OneBased<Slot, 4> {
    OneBased<bool, 8> special; // the super item 899 + N is owned
};

// The one-time finds, by prize slot, and the chests that are refilling.
struct Collectibles {
    OneBased<int, 30> map; // only travels in the progress record
    OneBased<bool, 40> heart;
    OneBased<bool, 40> ostra;
    OneBased<bool, 50> duck;
    OneBased<int, 400> t; // the hour of the year at which a chest refills; 0 when it is full
};

struct DropTable {
    OneBased<int, 20> items; // `drop1x01` onward; tables 0, 4 and 5 use the first ten
    double chance = 0;       // `drop1xper`, from 0 to 1; tables 5, 8 and 9 have none
};

struct Catch {
    int id = 0;
    double cut = 0; // `fish1p`: a draw below it takes this catch, unless an earlier one did
};

// What the area's levels can give.
struct DropTables {
    std::array<DropTable, 10> drop; // 0 bushes and pots, 1 to 3 enemies, 4 trash, 5 gems, 8 and 9 chests
    OneBased<Catch, 8> fish;
    bool droploaded = false;
    int request = 0; // the latest request for them
};

// The bag's answer to the last item that it was offered.
enum class OkToAdd { none, yes, notitem, full, added, merged, off };
constexpr const char* words(OkToAdd) {
    return "0 yes notitem full added merged off";
}

// What finders, the bag and the pop-up queue hand to one another.
struct ItemExchange {
    int itemtoadd = 0;
    int itemtoaddam = 0;
    OkToAdd oktoadd = OkToAdd::none;
    bool removingitem = false;  // the pause menu is taking an item off
    bool inventorynote = false; // the bag is full

    OneBased<Loose, 30> bucket; // waiting announcements: an item id or a label; 0 is empty
    int popuppause = 0;         // ticks until the next may show
    int maxpopuppause = 5;
    int popupknock = 0; // 2 while a new pop-up knocks the older ones away
    Loose itemfound;
    Loose itemfoundnow;
    std::string popuptext;
};

} // namespace vandrel
