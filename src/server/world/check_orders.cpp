// Every order has the levels that it is won in.

#include "records/number.hpp"
#include "records/wares.hpp"
#include "server/world/check.hpp"

#include <fmt/format.h>

#include <functional>

namespace vandrel::server {
namespace {

constexpr std::size_t fewest_orders = 18;
// Each of these must be used by at least one order in the calendar. Some are only looked for by
// name, while others have rules of their own in `check_order`.
constexpr std::string_view kinds[]{"linear", "course",   "items",     "hordes",    "stars",
                                   "onmap",  "bigblobs", "bigblobs2", "superskull"};

bool any_level(const World& world, const std::function<bool(const Level&)>& test) {
    for (const auto& [name, area] : world.areas) {
        for (const auto& [code, level] : area.levels) {
            if (test(level)) return true;
        }
    }
    return false;
}

// Whether a run that starts in `first` comes through side and extra exits to a finish pad that ends it.
bool run_ends(const World& world, const Place& first, const std::function<bool(const Level&)>& ends) {
    if (!world.level(first.area, first.code)) return true; // reported with the other references
    // Levels may lead back to each other. Each is looked at once, so the walk ends even on a loop.
    std::set<const Level*> seen;
    std::vector<Place> open{first};
    while (!open.empty()) {
        const Place place = open.back();
        open.pop_back();
        const Level* level = world.level(place.area, place.code);
        if (!level || !seen.insert(level).second) continue;
        // A finish pad that `ends` turns down does not stop the walk, which goes on through that
        // level's exits.
        if (level->has_tile(tile::finish_pad) && ends(*level)) return true;
        for (int side = 0; side < 4; ++side) {
            const Cell step = sides[static_cast<std::size_t>(side)];
            // Codes lie in rows of ten, so a step sideways changes the code by 1 and a step up or
            // down by 10. From 20, in the last column, a step to 21 would land at the start of the
            // next row: (20 - 1) % 10 + 1 = 10 is out of range, so the exit is not followed. Rows
            // need no such test, since a code without a level is dropped when it is taken from the
            // list.
            if (level->has_tile(tile::exit_up + side) && within((place.code - 1) % 10 + step.column, 0, 9))
                open.push_back({place.area, place.code + step.column + 10 * step.row});
        }
        if (level->has_tile(tile::extra_exit1) && level->extra1) open.push_back(*level->extra1);
        if ((level->has_tile(tile::extra_exit2) || level->has_tile(tile::extra_exit2_up)) && level->extra2)
            open.push_back(*level->extra2);
    }
    return false;
}

// Reports at the order's own line when no level suits it. A broken run is reported at the level
// where it starts, since the order may have several starts and the others may be sound.
void check_order(const World& world, const Order& order, Problems& problems) {
    const auto needs = [&](std::string_view what, const std::function<bool(const Level&)>& test) {
        if (!any_level(world, test))
            problems.push_back({order.where, fmt::format("order {} needs a level {}", order.code, what)});
    };
    const auto own_with = [&](const Level& level, int code) {
        return level.record.leveltype == order.code && level.has_tile(code);
    };

    if (order.kind == "linear") {
        needs("of its type with a start pad and `extra1`",
              [&](const Level& level) { return own_with(level, tile::start_pad) && level.extra1; });
        needs("of its type with a finish pad and `extra1`",
              [&](const Level& level) { return own_with(level, tile::finish_pad) && level.extra1; });
        for (const auto& [name, area] : world.areas) {
            for (const auto& [code, level] : area.levels) {
                // The two calls above ask only that such levels exist somewhere. This loop follows
                // each start by itself, so one good run does not cover for a broken one.
                if (!own_with(level, tile::start_pad) || !level.extra1) continue;
                // A finish pad of the order's type ends the run, or one of the first level's, which the game takes for
                // the run's.
                const Level* first = world.level(level.extra1->area, level.extra1->code);
                const auto ends = [&](const Level& last) {
                    const int type = last.record.leveltype;
                    // If the first level does not exist, `first` is null, and `run_ends` then
                    // returns before it asks this.
                    return type == order.code || (first && type == first->record.leveltype);
                };
                if (run_ends(world, *level.extra1, ends)) continue;
                problems.push_back({level.where, fmt::format("the run of order {} that starts here comes to no finish "
                                                             "pad of its own",
                                                             order.code)});
            }
        }
    } else if (order.kind == "course") {
        needs("of its type with both pads and a `course`", [&](const Level& level) {
            return own_with(level, tile::start_pad) && level.has_tile(tile::finish_pad) &&
                   world.courses.contains(level.record.store[1]);
        });
    } else if (order.kind == "onmap") {
        needs("of its type with a finish pad and `final_zone`", [&](const Level& level) {
            return own_with(level, tile::finish_pad) && level.record.levelextra2area == "finalzone";
        });
    } else if (order.kind == "items") {
        needs("with a delivery pad", [](const Level& level) { return level.has_tile(tile::delivery_pad); });
        // For this kind `order.first` is an item's id. It is looked up in everything that the
        // world gives, not just in levels with a delivery pad.
        if (!goods(world).contains(order.first))
            problems.push_back(
                {order.where, fmt::format("order {} asks for item {}, which nothing gives", order.code, order.first)});
    }
    // The kind is part of the loop's condition, so other orders skip it altogether. Each shard may
    // lie in a different level: shard 3 of an order 12 needs a level with "12" in `store[4]`, "3"
    // in `store[5]` and the shard's tile on its map. The texts are compared as written, so "03"
    // would not do.
    for (int shard = 1; order.kind == "stars" && shard <= 5; ++shard) {
        needs(fmt::format("with shard {}", shard), [&](const Level& level) {
            const auto& store = level.record.store;
            return store[4] == std::to_string(order.code) && store[5] == std::to_string(shard) &&
                   level.has_tile(tile::star_shard);
        });
    }
}

// Each score list belongs to a challenge's area or to a course that a level names.
void check_courses(const World& world, const Where& folder, Problems& problems) {
    std::set<int> lists;
    // Looks from both sides: each course must be used by an area or a level, and each list from 1
    // to `course_count` must have a course.
    for (const auto& [key, list] : world.courses) {
        lists.insert(list);
        const auto names_it = [&course = key](const Level& level) { return level.record.store[1] == course; };
        if (!world.area(key) && !any_level(world, names_it))
            problems.push_back(
                {folder, fmt::format("the course \"{}\" is neither an area nor a level's `course`", key)});
    }
    for (int list = 1; list <= World::course_count; ++list) {
        if (!lists.contains(list)) problems.push_back({folder, fmt::format("no course keeps score list {}", list)});
    }
}

// A quest master's run ends on any finish pad, which stays for it whatever the day's order.
void check_quests(const World& world, Problems& problems) {
    for (const auto& [number, store] : world.stores) {
        // Any finish pad will do, so the test accepts every level. A quest whose first level does
        // not exist passes here, because `run_ends` leaves that to the check of references.
        if (store.quest && !run_ends(world, *store.quest, [](const Level&) { return true; }))
            problems.push_back({store.where, fmt::format("the quest of store {} comes to no finish pad", number)});
    }
}

} // namespace

// Gathers the ids as the records give them, without asking whether each is a real item. Both the
// orders that ask for items and the shops that buy them rely on this set.
std::set<int> goods(const World& world) {
    std::set<int> given;
    const auto loot = [&](const Loot& loot) {
        for (const auto& [number, drops] : loot.tables) given.insert(drops.slots.begin(), drops.slots.end());
        for (const Catch& fish : loot.fish) given.insert(fish.item);
    };
    loot(world.loot);
    for (const auto& [name, area] : world.areas) {
        loot(area.loot);
        for (const auto& [code, level] : area.levels) {
            for (const std::string& content : level.record.treasuretype) given.insert(to_int(content));
        }
    }
    for (const auto& [number, store] : world.stores) {
        if (number >= 3000) continue; // services give their fields other meanings
        for (const Ware& ware : store.wares) {
            // A ware with a fault does not count as a source, so an order for it is reported
            // unless something else gives the item.
            if (!ware_fault(to_int(ware.item), ware.amount, ware.price)) given.insert(to_int(ware.item));
        }
        // What a recipe makes counts even if its ingredients cannot be had.
        for (const Recipe& recipe : store.recipes) given.insert(recipe.made.item);
    }
    return given;
}

void check_orders(const World& world, const Where& folder, Problems& problems) {
    // Starts with every kind and loses those that the orders use. What is left has no order,
    // however often the other kinds occur.
    std::set<std::string_view> missing(std::begin(kinds), std::end(kinds));
    for (const Order& order : world.calendar.orders) {
        check_order(world, order, problems);
        missing.erase(order.kind);
    }
    for (const std::string_view kind : missing)
        problems.push_back({folder, fmt::format("no order is of the kind \"{}\"", kind)});
    if (world.calendar.orders.size() < fewest_orders)
        problems.push_back({folder, fmt::format("there are fewer than {} orders", fewest_orders)});
    check_courses(world, folder, problems);
    check_quests(world, problems);
}

} // namespace vandrel::server
