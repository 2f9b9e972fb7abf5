/*
 * Fetches an area's loot tables, keeps them in the game state and picks items from them by a draw.
 * loaddropdata posts the request, rundroploader fills the tables from the reply, and pick_loot
 * finds a slot through the same cut points that told read_table how many slots to read. Quarry
 * rocks have a fixed table instead, and the record of thrown-out trash is kept here too.
 */
#include "game/items/loot.hpp"

#include "game/items/item_table.hpp"
#include "game/items/ladder.hpp"
#include "game/shell/game.hpp"
#include "records/scripts.hpp"

namespace vandrel {
namespace {

// Cut points must rise, as rung searches them by halves, and number one fewer than the slots. A
// draw of .25 passes .20 but not .30, so it lands on rung 1, the second slot.
constexpr double twenty_slots[] = {.20, .30, .40, .45, .50, .55, .60, .65, .70, .75,
                                   .80, .83, .86, .89, .92, .95, .97, .98, .99};
constexpr double ten_slots[] = {.30, .50, .60, .70, .78, .83, .88, .93, .98};
constexpr double gem_slots[] = {.40, .50, .60, .70, .78, .83, .88, .93, .98};

constexpr int quarry_finds[] = {59, 405, 401, 402, 356, 357, 360, 416, 418, 407};
constexpr double quarry_cuts[] = {.65, .75, .775, .80, .85, .87, .90, .93, .98};

std::span<const double> ladder_of(Loot table) {
    if (table == Loot::gems) return gem_slots;
    if (table == Loot::bushes || table == Loot::trash) return ten_slots;
    return twenty_slots;
}

std::size_t index_of(Loot table) {
    return static_cast<std::size_t>(table);
}

// An item that the game does not know is nothing to find.
int read_find(const Form& reply, const std::string& key) {
    const int id = reply.whole(key);
    return is_item(id) ? id : 0;
}

DropTable read_table(const Form& reply, Loot table) {
    // The enum's value is part of the key and the slot is padded to two digits: slot 3 of
    // Loot::chest is read from "drop8x03".
    const std::string stem = "drop" + std::to_string(index_of(table)) + "x";
    const int slots = static_cast<int>(ladder_of(table).size()) + 1;
    DropTable read;
    for (int slot = 1; slot <= slots; ++slot)
        read.items[slot] = read_find(reply, stem + (slot < 10 ? "0" : "") + std::to_string(slot));
    // Relies on the enum's order: only tables 0 to 4 have a chance read, in percent, so 25 becomes
    // .25.
    if (table <= Loot::trash) read.chance = reply.whole(stem + "per") / 100.0;
    return read;
}

} // namespace

void loaddropdata(Game& game) {
    DropTables& drops = game.state.drops;
    drops.droploaded = false;
    game.web.cancel(drops.request); // a slow reply must not bring back the tables of an area that he has left
    drops.request = game.web.post(Owner::game, scripts::loot, {{"areaname", game.state.level.areaname}},
                                  [&game](const Reply& reply) {
                                      if (reply) rundroploader(game.state, *reply);
                                  });
}

void rundroploader(GameState& state, const Form& reply) {
    DropTables& drops = state.drops;
    drops.droploaded = reply.whole("droploaded") == 1;
    // A reply without tables leaves the earlier ones in place.
    if (!drops.droploaded) return;

    for (const Loot table :
         {Loot::bushes, Loot::tier1, Loot::tier2, Loot::tier3, Loot::trash, Loot::gems, Loot::chest, Loot::rich_chest})
        drops.drop[index_of(table)] = read_table(reply, table);
    for (int number = 1; number <= drops.fish.size(); ++number) {
        const std::string key = "fish" + std::to_string(number);
        drops.fish[number] = {.id = read_find(reply, key), .cut = reply.whole(key + "p") / 100.0};
    }
    trashscan(state);
}

int pick_loot(const DropTables& tables, Loot table, double draw) {
    // rung counts from 0 and slots from 1: with twenty slots, a draw of .99 passes all 19 cuts and
    // takes slot 20.
    return std::max(tables.drop[index_of(table)].items[rung(ladder_of(table), draw) + 1], 0);
}

double loot_chance(const DropTables& tables, Loot table) {
    return tables.drop[index_of(table)].chance;
}

int itemrocks(double draw) {
    // A draw of .76 passes .65 and .75, so it yields the third find, 401.
    return quarry_finds[rung(quarry_cuts, draw)];
}

void trashscan(GameState& state) {
    const int level = state.level.levelcode;
    state.trash.gottrash = state.trash.trash.has(level) && state.trash.trash[level];
}

void resettrash(GameState& state) {
    state.trash.trash = {};
}

} // namespace vandrel
