#include "records/text.hpp"
#include "server/world/check.hpp"

#include <fmt/format.h>

namespace vandrel::server {
namespace {

// Land, trolls, wheels, training, ducks and the bucket ride ask the server nothing.
bool is_built_in_store(int number) {
    return number == 3500 || (number >= 3600 && number <= 3702) || (number >= 10'000 && number <= 10'002);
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
            if (is_built_in_store(number) || world.store(number)) continue;
            problems.push_back({level.where, fmt::format("there is no store {}", number)});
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
