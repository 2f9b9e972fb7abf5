/*
 * Moves whole stacks between bag and chest: `put` finds a place, and `finish_move` records the
 * answer and clears the source.
 */
#include "game/house/storage.hpp"

#include "game/items/bag.hpp"

#include <algorithm>

namespace vandrel {
namespace {

template <typename Slots, typename IsOpen>
OkToAdd put(Slots& slots, Slot stack, IsOpen is_open) {
    // Tried before the empty slots, so that an item does not split into two stacks. A matching
    // slot counts even if it is used up or closed.
    for (int n = 1; stacks(stack.id) && n <= usable_bag_slots; ++n) {
        if (slots[n].id != stack.id) continue;
        slots[n].amount = std::min(std::max(slots[n].amount, 0) + stack.amount, largest_stack);
        return OkToAdd::merged;
    }
    for (int n = 1; n <= usable_bag_slots; ++n) {
        if (!slots[n].empty() || !is_open(n)) continue;
        slots[n] = stack;
        return OkToAdd::added;
    }
    return OkToAdd::full;
}

bool finish_move(GameState& state, Slot& from, OkToAdd answer) {
    state.exchange.oktoadd = answer;
    // Cleared only on success; a refused stack stays where it was.
    if (answer != OkToAdd::full) from = {};
    return answer != OkToAdd::full;
}

} // namespace

bool housesaddtostorage(GameState& state, Slot& from) {
    return finish_move(state, from, put(state.storage, from, [](int) { return true; }));
}

bool housesaddtoinventory(GameState& state, Slot& from) {
    return finish_move(state, from, put(state.bag, from, [&state](int slot) { return slot_open(state, slot); }));
}

} // namespace vandrel
