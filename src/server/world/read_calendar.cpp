/*
 * Reads the spots that take turns, the orders and the calendar from parsed entries into plain
 * records. A fault is thrown at the entry that caused it, so that the Problem names its line. An
 * order is checked in steps: code and kind first, then the keys that its kind allows, and only
 * then the two numbers whose meaning goes by the kind.
 */
#include "records/number.hpp"
#include "records/text.hpp"
#include "server/world/readers.hpp"

#include <algorithm>
#include <fmt/format.h>
#include <tuple>

namespace vandrel::server {
namespace {

constexpr std::string_view order_kinds[]{"linear",   "course",    "items",      "hordes", "stars",
                                         "bigblobs", "bigblobs2", "superskull", "onmap"};

// An order's levels carry its code as their type, and these types mean something else.
constexpr int reserved_codes[]{2000, 2001, 2002, Level::yard_type, Level::tutorial_type};

// One row, or a list of rows that take turns.
std::span<const Entry> turns(const Entry& entry) {
    // The first item decides: ["a", "b 1"] starts with a text, so the entry itself is the one row;
    // [["a", "b 1"], ["c", "d 2"]] starts with a list, so its items are the rows. A mix passes
    // here and fails when the caller reads the odd item.
    const auto items = entry.list(1, 366);
    return items.front().is_list() ? items : std::span(&entry, 1);
}

std::chrono::sys_days read_date(const Entry& entry) {
    using namespace std::chrono;
    auto fields = split(entry.text(), "-");
    // A short text such as "2026-06" has too few fields, and without the resize the third index
    // would run past the end.
    fields.resize(3);
    const year_month_day date = year(to_int(fields[0])) / to_int(fields[1]) / to_int(fields[2]);
    if (!date.ok()) entry.fail("must be a date such as \"2026-06-01\"");
    return date;
}

// Only an "items" order reads what it asks for, and only a boss battle its level and spot: on any other kind they would
// be ignored.
void allow_kind_keys(const Order& order, const Entry& entry) {
    entry.allow_only({"code", "kind", "text", "item", "amount", "level", "spot", "prize_places"});
    const bool items = order.kind == "items", boss = order.is_boss_battle();
    const std::tuple<std::string_view, bool, std::string_view> own_keys[]{{"item", items, "an \"items\" order"},
                                                                          {"amount", items, "an \"items\" order"},
                                                                          {"level", boss, "a boss battle"},
                                                                          {"spot", boss, "a boss battle"}};
    for (const auto& [key, reads, reader] : own_keys) {
        if (const Entry* own = entry.find(key); own && !reads) own->fail(fmt::format("is read only by {}", reader));
    }
}

} // namespace

std::vector<Spot> read_beacon(const Entry& entry) {
    std::vector<Spot> spots;
    for (const Entry& row : turns(entry)) {
        const auto fields = row.list(2, 3);
        spots.push_back({fields[0].text(), read_place(fields[1]), fields.size() == 3 ? fields[2].number() : 0});
    }
    return spots;
}

std::vector<Spot> read_pictured_spot(const Entry& entry) {
    std::vector<Spot> spots;
    for (const Entry& row : turns(entry)) {
        const auto fields = row.list(3, 3);
        spots.push_back({fields[0].text(), read_place(fields[1]), 0, fields[2].text_or_number()});
    }
    return spots;
}

Order read_order(const Entry& entry) {
    Order order{entry.where(), entry.at("code").number(1), entry.at("kind").text(), entry.at("text").text()};
    order.code_where = entry.at("code").where();
    if (std::ranges::count(reserved_codes, order.code) != 0) entry.at("code").fail("is a level type of its own");
    if (std::ranges::count(order_kinds, order.kind) == 0) {
        entry.at("kind").fail(fmt::format("is not one of {}", fmt::join(order_kinds, ", ")));
    }
    // Goes by `order.kind`, so it comes after the kind is known to be one of the list.
    allow_kind_keys(order, entry);
    if (order.kind == "items") {
        // `first` and `second` hold the item and its amount here, but the level and the spot for a
        // boss battle; whoever uses them must look at the kind first.
        order.first = entry.at("item").number(1, 999);
        order.items.push_back({order.first, entry.at("item").where()});
        order.second = entry.at("amount").number(1);
    } else if (order.is_boss_battle()) {
        order.first = entry.at("level").number(1, Zones::size());
        order.second = entry.at("spot").number(1, 5);
    }
    // Reading through a stack of one table makes the key optional: a missing `prize_places` gives
    // an empty list where `at` would throw.
    for (const Entry& place : Layers().under(&entry).list("prize_places", World::prize_place_count)) {
        order.prize_places.push_back(place.number(1, World::prize_place_count));
    }
    return order;
}

Calendar read_calendar(const Layers& layers) {
    for (const Entry* table : layers.tables()) table->allow_only({"first_day", "rain_chance", "fog_chance"});
    Calendar calendar;
    if (const Entry* day = layers.find("first_day")) calendar.first_day = read_date(*day);
    calendar.rain_percent = layers.number("rain_chance", 0, 0, 100);
    // Fog gets what rain leaves, so that the two sum to 100 at most: with rain at 70, a fog chance
    // of 31 is refused.
    calendar.fog_percent = layers.number("fog_chance", 0, 0, 100 - calendar.rain_percent);
    return calendar;
}

} // namespace vandrel::server
