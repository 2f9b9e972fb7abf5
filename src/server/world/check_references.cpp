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

    void place(const std::optional<Place>& to) const {
        if (!to || world.level(to->area, to->code)) return;
        problems.push_back({to->where, fmt::format("there is no level {} in {}", to->code, to->area)});
    }

    void track(const std::string& name, const Where& where) const {
        if (name.empty() || name == "none" || tracks.contains(lower_case(name))) return;
        problems.push_back({where, fmt::format("there is no track \"{}\"", name)});
    }

    void level(const Level& level) const {
        place(level.extra1);
        place(level.extra2);
        track(level.record.levelmusic, level.where);
        track(level.record.challengemusic, level.where);
        for (const int number : level.stores) {
            if (is_built_in_store(number)) continue;
            if (!world.store(number)) {
                problems.push_back({level.where, fmt::format("there is no store {}", number)});
                continue;
            }
            if (!within(number, 8000, 8999)) continue;
            for (const int asked : flights_asked(number)) {
                if (world.store(asked)) continue;
                problems.push_back(
                    {level.where, fmt::format("no flight store answers {} for this level's store {}", asked, number)});
                break;
            }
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
    const ReferenceCheck check{world, tracks, problems};
    for (const auto& [name, area] : world.areas) {
        for (const auto& [code, level] : area.levels) check.level(level);
    }
    for (const Level& yard : world.starter_yards) {
        if (yard.record.leveltype == Level::yard_type) check.level(yard);
    }
    for (const auto& [number, store] : world.stores) check.place(store.quest);
    for (const Order& order : world.calendar.orders) {
        if (order.is_boss_battle()) check.place(Place{"bossbattles", order.first, order.where});
    }
    check.spots(world.beacons);
    check.spots(world.mysteries);
    check.spots(world.supers);
}

} // namespace vandrel::server
