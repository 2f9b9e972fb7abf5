/*
 * Draws a store's spot as empty, or as goods with either a wear meter or a count.
 */
#include "game/towns/store_spots.hpp"

#include "records/number.hpp"

namespace vandrel {
namespace {

constexpr int meter_steps = 14;
constexpr double unworn = 1000;

} // namespace

void empty_spot(Node& spot) {
    spot.show("trashitem").alpha = 0.5;
    spot["backs"].alpha = 1;
    spot["meter"].alpha = 0;
    spot["counter"].set_text("");
}

void fill_spot(Node& spot, int picture) {
    spot.show(picture).alpha = 1;
    spot["backs"].alpha = 0.2;
}

void show_goods(Node& spot, int id, const Loose& amount) {
    // Ids from 50 to 499 are counted goods; the rest show wear.
    const bool gear = id < 50 || id >= 500;
    fill_spot(spot, id);
    // An amount of 500 gives 500 / 1000 * 14, step 7 of the meter.
    spot["meter"].show(round_to_int(to_number(amount.text()) / unworn * meter_steps)).alpha = gear ? 1 : 0;
    spot["counter"].set_text(gear ? "" : amount.text());
}

void show_count(Node& spot, int id, int count) {
    fill_spot(spot, id);
    spot["meter"].alpha = 0;
    spot["counter"].set_text(count);
}

} // namespace vandrel
