#include "records/item_table.hpp"
#include "records/store_kinds.hpp"
#include "records/text.hpp"
#include "server/world/check.hpp"

#include <fmt/format.h>

namespace vandrel::server {
namespace {

// Land, the four trolls, the three wheels, training, ducks and the bucket ride ask the server nothing. A troll of
// another number would have nowhere to send the knight.
bool is_built_in_store(int number) {
    return number == 3500 || within(number, 3600, 3603) || within(number, 3700, 3702) || within(number, 10'000, 10'002);
}

// A flight store is asked for its number plus the map spot that the knight came from: 0 for a beacon, 1 to 15 for a
// mystery spot, 101 to 110 for a super spot.
std::vector<int> flights_asked(int number) {
    std::vector<int> asked;
    for (int spot = 0; spot <= 110; spot = spot == 15 ? 101 : spot + 1) asked.push_back(number + spot);
    return asked;
}

struct ReferenceCheck {
    const World& world;
    const std::set<std::string>& tracks;
    Problems& problems;
    std::set<std::string> reported = {};

    // Areas inherit their loot, so one line may be read many times.
    void report(const Where& where, std::string text) {
        const Problem problem{where, std::move(text)};
        if (reported.insert(problem.line()).second) problems.push_back(problem);
    }

    void items(const Mentions& mentions) {
        for (const auto& [item, where] : mentions) {
            if (item != 0 && !is_item(item)) report(where, fmt::format("there is no item {}", item));
        }
    }

    void place(const std::optional<Place>& to) const {
        if (!to || world.level(to->area, to->code)) return;
        problems.push_back({to->where, fmt::format("there is no level {} in {}", to->code, to->area)});
    }

    void track(const std::string& name, const Where& where) const {
        if (name.empty() || name == "none" || tracks.contains(lower_case(name))) return;
        problems.push_back({where, fmt::format("there is no track \"{}\"", name)});
    }

    void level(const Level& level) {
        place(level.extra1);
        place(level.extra2);
        track(level.record.levelmusic, level.where);
        track(level.record.challengemusic, level.where);
        items(level.items);
        for (const auto& [mat, number, where] : level.stores) {
            if (!level.has_tile(tile::first_mat + mat - 1))
                report(where,
                       fmt::format("store {} has no mat in this level (tile {})", number, tile::first_mat + mat - 1));
            stands(number, where);
        }
    }

    // A mat's store is one that the game can open.
    void stands(int number, const Where& where) {
        if (!store_kind(number)) return report(where, fmt::format("store {} is no kind of store", number));
        if (is_built_in_store(number)) return;
        if (!world.store(number)) return report(where, fmt::format("there is no store {}", number));
        if (!within(number, 8000, 8999)) return;
        for (const int asked : flights_asked(number)) {
            if (world.store(asked)) continue;
            return report(where, fmt::format("no flight store answers {} for this level's store {}", asked, number));
        }
    }

    // Every store of the files is one that some mat opens: a mat of its own area, unless the world's files hold it.
    void opened() {
        std::map<const Store*, std::set<std::string>> opened_from;
        for (const auto& [name, area] : world.areas) {
            for (const auto& [code, level] : area.levels) {
                for (const MatStore& store : level.stores) {
                    if (!store_kind(store.number)) continue;
                    const bool flights = within(store.number, 8000, 8999);
                    for (const int asked : flights ? flights_asked(store.number) : std::vector<int>{store.number})
                        opened_from[world.store(asked)].insert(name);
                }
            }
        }
        for (const auto& [number, store] : world.stores) {
            items(store.items);
            const std::set<std::string>& areas = opened_from[&store];
            if (!store_kind(number)) report(store.where, fmt::format("store {} is no kind of store", number));
            else if (store.area.empty() ? areas.empty() : !areas.contains(store.area))
                report(store.where, fmt::format("no mat {}opens store {}",
                                                store.area.empty() ? "" : "in " + store.area + " ", number));
        }
    }

    void spots(const auto& family) const {
        for (const auto& turns : family) {
            for (const Spot& spot : turns) place(spot.place);
        }
    }
};

} // namespace

void check_references(const World& world, const std::set<std::string>& tracks, Problems& problems) {
    ReferenceCheck check{world, tracks, problems};
    check.items(world.loot.items);
    for (const auto& [name, area] : world.areas) {
        check.items(area.loot.items);
        for (const auto& [code, level] : area.levels) check.level(level);
    }
    check.opened();
    for (const Level& yard : world.starter_yards) {
        if (yard.record.leveltype == Level::yard_type) check.level(yard);
    }
    for (const auto& [number, store] : world.stores) check.place(store.quest);
    for (const Order& order : world.calendar.orders) {
        check.items(order.items);
        if (order.is_boss_battle()) check.place(Place{"bossbattles", order.first, order.where});
    }
    check.spots(world.beacons);
    check.spots(world.mysteries);
    check.spots(world.supers);
}

} // namespace vandrel::server
