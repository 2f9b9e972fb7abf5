/*
 * Draws stacks of the bag and the chest into the spots of a page, sixteen at a time. Both page
 * functions turn a page number and a place into a slot and leave the drawing to show_spot, which
 * shows the picture and either the wear meter or the count.
 */
#include "game/items/item_spot.hpp"

#include "game/items/bag.hpp"
#include "game/items/item_table.hpp"
#include "records/number.hpp"

namespace vandrel {
namespace {

constexpr int meter_steps = 14;

Amount amount_in_page(int id) {
    return id < 50 || id >= 500 ? Amount::wear : Amount::count;
}

} // namespace

void show_spot(Node& spot, Slot slot, Amount amount) {
    spot.alpha = slot.empty() ? 0 : 1;
    if (slot.empty()) return;
    spot.show(slot.id);
    // Half of full_wear shows picture 7 of 14. The 1.0 keeps the fraction in the division.
    spot["meter"].show(round_to_int(1.0 * slot.amount / full_wear * meter_steps)).alpha =
        amount == Amount::wear ? 1 : 0;
    spot["counter"].set_text(amount == Amount::count ? std::to_string(slot.amount) : "");
}

Node& spot_of(Node& page, int place) {
    return page["item" + std::to_string(place) + "spot"];
}

void show_bag_page(Node& page, const GameState& state, int number) {
    for (int place = 1; place <= spots_a_page; ++place) {
        // Pages and places count from 1: place 3 of page 2 is slot 19.
        const int slot = (number - 1) * spots_a_page + place;
        Node& spot = spot_of(page, place);
        if (slot_open(state, slot)) {
            show_spot(spot, state.bag[slot], amount_in_page(state.bag[slot].id));
            continue;
        }
        // A filled slot is passed only to make the spot visible; the lock then replaces its
        // picture.
        show_spot(spot, {1, 1}, Amount::none);
        spot.show("cantuse");
    }
}

void show_chest_page(Node& page, const GameState& state, int number) {
    for (int place = 1; place <= spots_a_page; ++place) {
        const Slot& slot = state.storage[(number - 1) * spots_a_page + place];
        show_spot(spot_of(page, place), slot, amount_in_page(slot.id));
    }
}

} // namespace vandrel
