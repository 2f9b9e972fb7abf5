/*
 * Reads the world's loot and its stores. Both readers check which keys may appear, turn rows into
 * records, and note item numbers with their lines in a Mentions list beside the result. Different
 * kinds of store share one `wares` list, whose fields change meaning with the store's number, so a
 * store's keys are checked before anything is put there. Texts may come from the defaults; goods
 * and prices come from the store's own entry alone.
 */
#include "records/look_code.hpp"
#include "records/number.hpp"
#include "records/store_kinds.hpp"
#include "server/world/readers.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace vandrel::server {
namespace {

// `number` is the table's index in `loot.tables` and `slots` its fixed length; `chance_key` is
// empty for a table that has no chance to set.
struct DropTable {
    std::string_view key;
    int number;
    std::size_t slots;
    std::string_view chance_key;
};

constexpr DropTable drop_tables[]{
    {"bushes", 0, 10, "bushes_chance"}, {"tier1", 1, 20, "tier1_chance"}, {"tier2", 2, 20, "tier2_chance"},
    {"tier3", 3, 20, "tier3_chance"},   {"trash", 4, 10, "trash_chance"}, {"gems", 5, 10, ""},
    {"chest1000", 8, 20, ""},           {"chest1001", 9, 20, ""},
};

// What a store's file calls each text, and what its reply does.
constexpr std::pair<std::string_view, std::string_view> store_texts[]{
    {"name", "storename"},           {"owner", "storeowner"},
    {"village", "village"},          {"greet", "greet"},
    {"no_room", "noroom"},           {"no_cash", "nocash"},
    {"bought", "success"},           {"sell_greet", "sellnow"},
    {"sold", "sellsuccess"},         {"make_greet", "storemakenow"},
    {"make_short", "storemakecant"}, {"make_no_room", "storemakeroom"},
    {"made", "storemakesuccess"},
};

// What each kind of store reads besides its texts. Anything else would be ignored in play: a gem cutter given wares
// opens as a gem cutter all the same, and charges its first ware's number for a rock.
struct KindKeys {
    int first;
    int last;
    std::string_view kind;
    std::vector<std::string_view> keys;
};

const KindKeys kind_keys[]{
    {1, 2999, "a shop", {"wares", "offers", "recipes"}},
    {3000, 3499, "a gem cutter", {"price", "gem_chance", "gem_no_rock", "gem_missed", "offers"}},
    {4000, 4999, "an inn", {"price"}},
    {5000, 5499, "a library", {"books"}},
    {8000, 8999, "a flight store", {"flights"}},
    {20000, 29999, "a quest master", {"price", "quest"}},
};

// Refuses keys that the store's kind would ignore. The kind goes by number: 4500 is an inn, so
// `wares` in it fails while `price` passes. The texts are let through whatever the kind.
void allow_kind_keys(const Entry& entry, int number) {
    const auto is_text = [](std::string_view key) {
        return std::ranges::any_of(store_texts, [key](const auto& text) { return text.first == key; });
    };
    const auto kind = std::ranges::find_if(
        kind_keys, [&](const KindKeys& keys) { return number >= keys.first && number <= keys.last; });
    const StoreKind* built_in = store_kind(number);
    if (kind == std::end(kind_keys) && (!built_in || built_in->on_server)) return; // no kind: named elsewhere
    for (const Entry& member : entry.members()) {
        if (is_text(member.key())) continue;
        // Has to come before `kind->keys` is read: `kind` points past the end of the table here,
        // and `fail` does not return.
        if (kind == std::end(kind_keys))
            member.fail(fmt::format("is ignored, since the game builds store {} in", number));
        if (std::ranges::find(kind->keys, member.key()) == kind->keys.end())
            member.fail(fmt::format("is ignored by {} ({} to {}), which reads only {}", kind->kind, kind->first,
                                    kind->last, fmt::join(kind->keys, ", ")));
    }
}

int read_item(const Entry& entry, Mentions& items) {
    const int item = entry.number(0, 999);
    items.push_back({item, entry.where()});
    return item;
}

// A short list is stretched over the slots, so that its first item stays the commonest and its last the rarest.
Drops read_drops(const Layers& layers, const DropTable& table, Mentions& named) {
    Drops drops{.slots = std::vector<int>(table.slots), .percent = layers.number(table.chance_key, 0, 0, 100)};
    if (const Entry* entry = layers.find(table.key)) {
        const auto items = entry->list(1, table.slots);
        drops.where = entry->where();
        for (std::size_t slot = 0; slot < table.slots; ++slot) {
            // Three items over ten slots: slot * 3 / 10 rounds down to 0, 0, 0, 0, 1, 1, 1, 2, 2,
            // 2, so the first item gets four slots and the others three. As the list is no longer
            // than the slots, no item is left out. An item is noted once for each slot it fills.
            drops.slots[slot] = read_item(items[slot * items.size() / table.slots], named);
        }
    }
    return drops;
}

Stack read_stack(std::span<const Entry> fields, Mentions& items) {
    return {read_item(fields[0], items), fields[1].number(1)};
}

Recipe read_recipe(std::span<const Entry> fields, Mentions& items) {
    Recipe recipe{read_stack(fields, items), fields[2].text()};
    for (const Entry& ingredient : fields.subspan(3))
        recipe.ingredients.push_back(read_stack(ingredient.list(2, 2), items));
    return recipe;
}

void read_wares(const Layers& own, Store& store) {
    for (const Entry& row : own.list("wares", 8)) {
        const auto f = row.list(4, 4);
        store.wares.push_back(
            {std::to_string(read_item(f[0], store.items)), f[1].number(1), f[2].number(), f[3].text(), row.where()});
    }
    for (const Entry& row : own.list("books", 8)) {
        const auto f = row.list(2, 2);
        store.wares.push_back({.item = f[0].text_or_number(), .text = f[1].text()});
    }
    for (const Entry& row : own.list("flights", 4)) {
        const auto f = row.list(3, 3);
        store.wares.push_back({f[0].text(), f[1].number(1, 9), f[2].number()});
    }
    // Flights are filled up to four wares, so a store with two has two blank places after them.
    // Without the check, a shop's wares would be padded or cut to four as well.
    if (own.find("flights")) store.wares.resize(4, {.item = ""});
}

// A gem cutter, an inn and a quest master keep their terms in the first places. Which terms they are goes by the
// store's kind: a gem cutter's price without its chance would stand where the cutter never reads it.
void read_service(const Entry& entry, Store& store) {
    // `at` makes the price a must: `gem_chance` or `quest` alone brings a store here, and it then
    // fails for want of one.
    const int number = to_int(entry.key()), price = entry.at("price").number();
    if (number >= 3000 && number <= 3499) {
        // The fields are borrowed: a price of 50 with a chance of 30 is stored as item "50",
        // amount 30 and price 0. The text for a miss takes a second ware.
        store.wares = {
            {std::to_string(price), entry.at("gem_chance").number(0, 100), 0, entry.at("gem_no_rock").text()},
            {.text = entry.at("gem_missed").text()}};
    } else if (number >= 20000 && number <= 29999) {
        store.quest = read_place(entry.at("quest"));
        store.wares = {{.amount = store.quest->code, .price = price, .text = store.quest->area}};
    } else {
        store.wares = {{.price = price}};
    }
}

} // namespace

Loot read_loot(const Layers& layers) {
    Loot loot;
    std::vector<std::string_view> keys{"fish"};
    for (const DropTable& table : drop_tables) {
        loot.tables[table.number] = read_drops(layers, table, loot.items);
        keys.push_back(table.key);
        if (!table.chance_key.empty()) keys.push_back(table.chance_key);
    }
    for (const Entry* table : layers.tables()) table->allow_only(keys);

    // A row may take what the rows before it left: after 60 and 30, a third may have at most 10.
    // The sum may stay under 100.
    int percent_left = 100;
    for (const Entry& row : layers.list("fish", 8)) {
        loot.fish.push_back({read_item(row.list(2, 2)[0], loot.items), row.list(2, 2)[1].number(0, percent_left)});
        loot.fish_where = row.where();
        percent_left -= loot.fish.back().percent;
    }
    return loot;
}

Store read_store(const Entry& entry, const Layers& defaults) {
    const Layers own = Layers().under(&entry);
    const Layers texts = defaults.under(&entry);
    Store store{.where = entry.where()};

    std::vector<std::string_view> keys;
    for (const auto& [key, reply_key] : store_texts) {
        store.texts.emplace(reply_key, texts.text(key));
        keys.push_back(key);
    }
    // The defaults are checked while `keys` holds just the texts; the goods are added after, since
    // only the entry itself may have them.
    for (const Entry* table : defaults.tables()) table->allow_only(keys);
    keys.insert(keys.end(), {"wares", "offers", "recipes", "books", "flights", "price", "quest", "gem_chance",
                             "gem_no_rock", "gem_missed"});
    entry.allow_only(keys);
    allow_kind_keys(entry, to_int(entry.key()));
    if (const Fault fault = look_code_fault(texts.text("owner"))) entry.fail("needs an `owner`: " + *fault);

    // The four would mix in the one `wares` list or wipe it, since `read_service` assigns it
    // whole. `!!` turns each pointer into 0 or 1 for the sum.
    if (!!own.find("wares") + !!own.find("books") + !!own.find("flights") + !!own.find("price") > 1) {
        entry.fail("may have only one of `wares`, `books`, `flights` and `price`");
    }
    read_wares(own, store);
    if (own.find("price") || own.find("quest") || own.find("gem_chance")) read_service(entry, store);
    for (const Entry& row : own.list("offers", 8)) {
        store.offers.push_back({read_item(row.list(2, 2)[0], store.items), row.list(2, 2)[1].number(), row.where()});
    }
    for (const Entry& row : own.list("recipes", 4)) store.recipes.push_back(read_recipe(row.list(4, 7), store.items));
    return store;
}

} // namespace vandrel::server
