#include "game/items/item_spot.hpp"

#include "records/number.hpp"

namespace vandrel {
namespace {

constexpr int meter_steps = 14;
constexpr double full_wear = 1000;

Amount amount_in_page(int id) {
    return id < 50 || id >= 500 ? Amount::wear : Amount::count;
}

// The locks go on to the last slot, though no find is ever put beyond the forty-eighth.
bool shows_lock(const GameState& state, int slot) {
    constexpr int always_open = 20, slots_a_trade = 4, ducks_a_trade = 5;
    return slot > always_open + state.stats.duckstraded / ducks_a_trade * slots_a_trade;
}

} // namespace

void show_spot(Node& spot, Slot slot, Amount amount) {
    spot.alpha = slot.empty() ? 0 : 1;
    if (slot.empty()) return;
    spot.show(slot.id);
    spot["meter"].show(round_to_int(slot.amount / full_wear * meter_steps)).alpha = amount == Amount::wear ? 1 : 0;
    spot["counter"].set_text(amount == Amount::count ? std::to_string(slot.amount) : "");
}

Node& spot_of(Node& page, int place) {
    return page["item" + std::to_string(place) + "spot"];
}

void show_bag_page(Node& page, const GameState& state, int number) {
    for (int place = 1; place <= spots_a_page; ++place) {
        const int slot = (number - 1) * spots_a_page + place;
        Node& spot = spot_of(page, place);
        if (!shows_lock(state, slot)) {
            show_spot(spot, state.bag[slot], amount_in_page(state.bag[slot].id));
            continue;
        }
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
