/*
 * Keeps the bag: decides where an item goes, counts what is held and derives the stones' bonuses
 * from the counts. `inventorytest` is the way in for items; it unpacks the find, then either
 * applies it at once or passes it to `store`. `move_to_bag` uses the same path with `removingitem`
 * set, which turns off both unpacking and joining. Slots are numbered from 1, and the searches
 * take the lowest that fits. Storing does not renew the bonuses; `inventoryspotscan` does that.
 */
#include "game/items/bag.hpp"

#include "game/items/instant_finds.hpp"
#include "game/items/item_table.hpp"
#include "game/items/unpacking.hpp"
#include "game/shell/game.hpp"

#include <algorithm>

namespace vandrel {
namespace {

constexpr int slots_open_at_start = 20;

template <typename Test>
Slot* first_slot(GameState& state, Test test) {
    for (int slot = 1; slot <= usable_bag_slots; ++slot)
        if (test(state.bag[slot], slot_open(state, slot))) return &state.bag[slot];
    return nullptr;
}

Slot* first_free_slot(GameState& state) {
    return first_slot(state, [](const Slot& slot, bool open) { return open && slot.empty(); });
}

// An emptied slot keeps its id, so the next find of that item goes back to its old place.
Slot* stack_of(GameState& state, int id) {
    // The equipped stacks come first, so a find tops up what he has in use before the bag is
    // searched.
    for (const int equipped : {special_slot, food_slot})
        if (state.equip[equipped].id == id) return &state.equip[equipped];
    return first_slot(state, [id](const Slot& slot, bool) { return slot.id == id; });
}

OkToAdd store(GameState& state, Slot find) {
    // A stack being taken off must not join, or `stack_of` could find the very equipment slot that
    // it is leaving.
    const bool joins = stacks(find.id) && !state.exchange.removingitem;
    if (Slot* stack = joins ? stack_of(state, find.id) : nullptr) {
        // Two full stacks add up to 2,000,000,000, which still fits a 32-bit `int`, so the cap can
        // be applied after the sum.
        stack->amount = std::min(std::max(stack->amount, 0) + find.amount, largest_stack);
        return OkToAdd::yes;
    }
    Slot* free = first_free_slot(state);
    if (!free) return OkToAdd::full;
    *free = find;
    return OkToAdd::yes;
}

bool answer(GameState& state, bool room) {
    state.exchange.oktoadd = room ? OkToAdd::yes : OkToAdd::full;
    return room;
}

// How many of a stone count towards its bonus.
int stones(const GameState& state, int id, int most) {
    return std::min(specificitemscan(state, id), most);
}

} // namespace

bool stacks(int id) {
    return between(id, 100, 201) || between(id, 204, 218) || between(id, 400, 499) || between(id, 50, 52) || id == 55 ||
           between(id, 59, 61) || between(id, 80, 82);
}

bool slot_open(const GameState& state, int slot) {
    // The division rounds up to groups of four: slot 21 gives (1 + 3) / 4 = 1 and needs 5 ducks,
    // slot 24 gives 7 / 4 = 1 and needs 5 too, and slot 25 gives 8 / 4 = 2 and needs 10.
    return slot <= slots_open_at_start || state.stats.duckstraded >= 5 * ((slot - slots_open_at_start + 3) / 4);
}

OkToAdd inventorytest(Game& game, int id, int amount) {
    ItemExchange& exchange = game.state.exchange;
    const Slot find = exchange.removingitem ? Slot{id, amount} : unpack({id, amount}, game.random);
    exchange.itemtoadd = find.id;
    exchange.itemtoaddam = find.amount;

    if (!works_on_the_spot(id)) return exchange.oktoadd = store(game.state, find);
    apply_instant_find(game, id);
    return exchange.oktoadd = OkToAdd::notitem;
}

OkToAdd move_to_bag(Game& game, Slot stack) {
    game.state.exchange.removingitem = true;
    const OkToAdd result = inventorytest(game, stack.id, stack.amount);
    // Must be reset after the call, or later finds would neither unpack nor join their stacks.
    game.state.exchange.removingitem = false;
    return result;
}

bool okaytoadd(GameState& state, int id) {
    const bool room = first_slot(state, [id](const Slot& slot, bool open) {
        return open && (slot.empty() || (slot.id == id && between(id, 100, 200)));
    });
    state.exchange.inventorynote = !room;
    return answer(state, room);
}

bool inventoryblanktest(GameState& state) {
    return answer(state, first_free_slot(state) != nullptr);
}

bool inventoryspotscan(GameState& state) {
    diamondscan(state);
    state.status.poisontimedrop = 5 * stones(state, item::purple_gem, 10);
    // Comes on top of `diamondluck`, which has a higher limit: 12 diamonds give 0.12 there and
    // 0.10 here.
    state.stats.greengemluck = stones(state, item::diamond, 10) / 100.0; // diamonds are lucky twice over
    fairyscan(state);

    state.exchange.inventorynote = !inventoryblanktest(state);
    return !state.exchange.inventorynote;
}

int specificitemscan(const GameState& state, int id) {
    int count = 0;
    for (int number = 1; number <= usable_bag_slots; ++number) {
        const Slot& slot = state.bag[number];
        // Capped at each step, so that the sum over many large stacks cannot overflow.
        if (slot.id == id && !slot.empty()) count = std::min(count + slot.amount, largest_stack);
    }
    return count;
}

void removespecificitem(GameState& state, int id) {
    // Does nothing if the bag holds none. The id stays in the slot even when the last one goes.
    if (Slot* held = first_slot(state, [id](const Slot& slot, bool) { return slot.id == id && !slot.empty(); }))
        --held->amount;
}

void diamondscan(GameState& state) {
    state.stats.diamondluck = stones(state, item::diamond, 15) / 100.0;
}

void fairyscan(GameState& state) {
    state.stats.fairystones = specificitemscan(state, item::fairy_stone);
}

void usefairystone(GameState& state) {
    // The removal comes first, so that the recount sees the smaller number.
    removespecificitem(state, item::fairy_stone);
    fairyscan(state);
}

HeldItems gettopscoresitems(const GameState& state) {
    return {.topberries = specificitemscan(state, item::strawberry),
            .topgoldfish = specificitemscan(state, item::gold_fish),
            .topdiamonds = specificitemscan(state, item::diamond),
            .tophats = specificitemscan(state, item::king_hat),
            .topacorns = specificitemscan(state, item::acorn)};
}

} // namespace vandrel
