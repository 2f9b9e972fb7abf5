// Every way into a level finds the tile that it puts the knight on, and every level has a way in.

#include "server/world/check.hpp"

#include <fmt/format.h>

namespace vandrel::server {
namespace {

// A level that the game's own rules lead to.
struct Fixed {
    std::string_view area;
    std::vector<int> codes;
    // For an arrival this is the tile the knight is put on, for a goal just a tile that the level
    // must hold.
    int tile;
};

// An area may stand here more than once, since each entry has a single tile: mapspecials 5 is
// entered on map_exit but mapspecials 6 on test_spot.
const std::vector<Fixed> fixed_arrivals{
    {"tutorial", {74}, tile::start_pad},
    {"poisonpines", {46}, tile::map_exit},
    {"mapspecials", {5, 25, 51, 60, 71, 77, 95}, tile::map_exit},
    {"zudivurozoz", {1, 3, 4, 5, 6, 7, 8, 9, 10}, tile::map_exit},
    {"damneddam", {1}, tile::map_exit},
    {"orsonswell", {3}, tile::map_exit},
    {"waffletude", {1}, tile::map_exit},
    {"enemycamps1", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, tile::map_exit},
    {"enemyzone1", {1, 91}, tile::test_spot},
    {"alienship", {1, 55}, tile::test_spot},
    {"treasureroom", {1, 2, 3, 4, 5}, tile::test_spot},
    {"mapspecials", {6}, tile::test_spot},
    {"kingdomtown", {35}, tile::test_spot},
    {"banditoscave", {64}, tile::test_spot},
    {"grumpytown", {47}, tile::test_spot},
    {"mushroomplains", {96}, tile::test_spot},
    {"ruinedruins", {66}, tile::test_spot},
};

// These are reached on foot: the prize portals and the plots.
const std::vector<Fixed> fixed_goals{
    {"mushroomplains", {23, 44, 58, 59}, tile::prize_portal},
    {"lakeside", {53, 67}, tile::prize_portal},
    {"ruinedruins", {47, 55}, tile::prize_portal},
    {"grumpyforest", {37, 45}, tile::prize_portal},
    {"mushroomsewers", {14, 50, 97}, tile::prize_portal},
    {"sandyforest", {32, 56}, tile::prize_portal},
    {"rockview", {35}, tile::prize_portal},
    {"tenteeshores", {53}, tile::prize_portal},
    {"lostmines", {34, 44, 56}, tile::prize_portal},
    {"banditoscave", {25, 28, 48}, tile::prize_portal},
    {"octocaverns", {53, 75, 77}, tile::prize_portal},
    {"lakepalace", {55, 58}, tile::prize_portal},
    {"sandacombs", {57, 67}, tile::prize_portal},
    {"grumpytown", {57}, tile::exit_up + 1},
    {"pellowayshores", {57}, tile::exit_up + 1},
    {"cliffton", {53}, tile::exit_up + 3},
    {"rockview", {54}, tile::exit_up + 2},
};

// Walks the graph of levels depth first, from the fixed arrivals, the map's spots, the random
// draws and the boss battles. It marks each level it arrives at, and what stays unmarked at the
// end has no way in.
class RouteCheck {
public:
    RouteCheck(const World& world, const Where& folder, Problems& problems)
        : world_(world), folder_(folder), problems_(problems) {}

    void run() {
        for (const Fixed& fixed : fixed_arrivals) {
            for (const int code : fixed.codes) arrive(named(fixed.area, code), fixed.tile);
        }
        // Goals are only tested for their tile and are not marked as visited, so some other way
        // must still lead to them.
        for (const Fixed& fixed : fixed_goals) {
            for (const int code : fixed.codes) needs(named(fixed.area, code), fixed.tile);
        }
        spots(world_.beacons);
        spots(world_.mysteries);
        spots(world_.supers);
        every_spot(world_.beacons, 48, "beacon");
        every_spot(world_.mysteries, 15, "mystery spot");
        every_spot(world_.supers, 10, "super spot");
        if (const Level* tutorial = world_.level("tutorial", 74);
            tutorial && tutorial->record.leveltype != Level::tutorial_type)
            problems_.push_back({tutorial->where, "the tutorial's first level is of the type \"tutorial\""});
        // The codes from 1 and from 91 are two separate runs, as a run ends at its first gap.
        drawn_at_random("enemyzone1", 1);
        drawn_at_random("enemyzone1", 91);
        drawn_at_random("alienship", 1);
        for (const Order& order : world_.calendar.orders) {
            if (order.is_boss_battle()) arrive({"bossbattles", order.first, order.where}, tile::map_exit);
        }
        // This has to come after every arrival above, since it reports each level that they left
        // out of visited_.
        for (const auto& [name, area] : world_.areas) {
            for (const auto& [code, level] : area.levels) {
                if (!visited_.contains(&level)) problems_.push_back({level.where, "nothing leads to this level"});
            }
        }
    }

private:
    // Hands the place back even when its level is missing. That is harmless, because needs and
    // arrive both do nothing for a level they cannot find.
    Place named(std::string_view area, int code) {
        if (!world_.level(area, code))
            problems_.push_back({folder_, fmt::format("the game needs level {} in {}", code, area)});
        return {std::string(area), code};
    }

    void spots(const auto& family) {
        for (const auto& turns : family) {
            for (const Spot& spot : turns) arrive(spot.place, tile::map_exit);
        }
    }

    // The map shows every spot, so each needs somewhere to lead.
    void every_spot(const auto& family, int count, std::string_view what) {
        // Spots are numbered from 1, so entry 0 is not asked for here, and the family must have at
        // least count + 1 entries.
        for (int number = 1; number <= count; ++number) {
            if (family[number].empty())
                problems_.push_back({folder_, fmt::format("{} {} leads nowhere", what, number)});
        }
    }

    void drawn_at_random(const std::string& area, int code) {
        // Stops at the first code without a level: with levels 1, 2, 3 and 5, only 1 to 3 are
        // arrived at from here.
        for (; world_.level(area, code); ++code) arrive({area, code}, tile::test_spot);
    }

    // A place that does not exist is reported with the other references.
    void needs(const Place& place, int code) {
        const Level* level = world_.level(place.area, place.code);
        // Either form of the second extra exit will do for a level entered by extra_exit2.
        if (!level || level->has_tile(code) || (code == tile::extra_exit2 && level->has_tile(tile::extra_exit2_up)))
            return;
        // Many ways may lead to one level, so each pair of level and tile is reported only once.
        if (reported_.emplace(level, code).second)
            problems_.push_back({level->where, fmt::format("this level needs a tile {}", code)});
    }

    void arrive(const Place& place, int on_tile) {
        // The tile is tested before the visited check, because a level already walked may now be
        // entered on another tile.
        needs(place, on_tile);
        const Level* level = world_.level(place.area, place.code);
        // Marking the level before following its exits ends the recursion where levels lead back
        // to each other. Its exits are followed only on the first arrival.
        if (!level || !visited_.insert(level).second) return;
        if (place.area == "enemycamps1" || place.area == "bossbattles") needs(place, tile::monster_gate);
        side_exits(place, *level);
        links(*level);
        services(place, *level);
    }

    void side_exits(const Place& place, const Level& level) {
        const TileMap map(level);
        bool side_exit = false;
        for (int side = 0; side < 4; ++side) side_exit = side_exit || level.has_tile(tile::exit_up + side);
        if (place.area == "treasureroom" && (level.has_tile(tile::map_exit) || !side_exit))
            problems_.push_back({level.where, "a treasure room is left by a side exit"});
        // In these the game chooses where a side exit leads.
        if (place.area == "treasureroom" || place.area == "alienship" || place.area == "enemyzone1") return;

        for (int side = 0; side < 4; ++side) {
            if (!level.has_tile(tile::exit_up + side)) continue;
            // The exit tiles and sides must run in the same order, with opposite sides two apart:
            // leaving by side 1 enters by exit_up + 3, leaving by side 3 by exit_up + 1.
            const Cell step = sides[static_cast<std::size_t>(side)];
            // Codes lie in rows of ten, so from level 47 a step of one row gives 57 and a step of
            // one column back gives 46.
            const Place next{place.area, place.code + step.column + 10 * step.row};
            // The column test stops a step from running into another row: level 50 is in column 9,
            // so one column on would be 51, at the start of the next row. Rows have no such test
            // and rely on the lookup finding no level.
            if (within((place.code - 1) % 10 + step.column, 0, 9) && world_.level(next.area, next.code))
                arrive(next, tile::exit_up + (side + 2) % 4);
            else problems_.push_back(map.problem(map.with(tile::exit_up + side).front(), "leads to no level"));
        }
    }

    // Only an absent link is reported here. A link to a level that does not exist passes silently
    // through arrive.
    void follow(const Level& level, const std::optional<Place>& link, std::string_view key, int on_tile) {
        if (link) arrive(*link, on_tile);
        else problems_.push_back({level.where, fmt::format("this level needs `{}`", key)});
    }

    void links(const Level& level) {
        // This field holds either an area's name or one of the words \"finalzone\", \"test\" and
        // \"atstart\", which change where extra1 puts the knight.
        const std::string& afterwards = level.record.levelextra2area;
        const bool course = world_.courses.contains(level.record.store[1]);
        // The two extra exits are a pair: leaving by the first enters the next level on the
        // second, and the other way round.
        if (level.has_tile(tile::extra_exit1)) follow(level, level.extra1, "extra1", tile::extra_exit2);
        if (level.has_tile(tile::extra_exit2) || level.has_tile(tile::extra_exit2_up))
            follow(level, level.extra2, "extra2", tile::extra_exit1);

        // Comes first because it demands extra1 whatever pads the level has, while the branches
        // below let a level go without one.
        if (afterwards == "finalzone") {
            follow(level, level.extra1, "extra1", tile::test_spot);
        } else if (level.has_tile(tile::finish_pad) && level.extra1 && !course) {
            // Any other value, an empty one included, puts the knight on the next level's finish
            // pad.
            arrive(*level.extra1, afterwards == "test"      ? tile::test_spot
                                  : afterwards == "atstart" ? tile::start_pad
                                                            : tile::finish_pad);
        } else if (level.has_tile(tile::start_pad) && level.extra1 && !course && !level.has_tile(tile::extra_exit1)) {
            // Only a level without a finish pad gets here. With extra_exit1 present, extra1
            // belongs to that exit and was followed above.
            arrive(*level.extra1, tile::start_pad);
        }
    }

    void services(const Place& place, const Level& level) {
        for (const auto& [mat, number, where] : level.stores) {
            if (within(number, 4000, 4999)) needs(place, tile::test_spot);
            const Store* store = world_.store(number);
            if (!store || !store->quest) continue;
            arrive(*store->quest, tile::start_pad);
            // A store with a quest also calls for level 56 in the area of the level that has the
            // store, and named reports it if it is missing.
            arrive(named(place.area, 56), tile::test_spot);
        }
    }

    const World& world_;
    const Where& folder_;
    Problems& problems_;
    // Holds addresses of levels inside world_, so the world must not change while the check runs.
    std::set<const Level*> visited_;
    std::set<std::pair<const Level*, int>> reported_;
};

} // namespace

// Gathers levels from all areas, whether or not anything leads to them. The pointers are good only
// as long as the world keeps its levels in place.
std::set<const Level*> entered_below_finish(const World& world) {
    std::set<const Level*> levels;
    for (const auto& [name, area] : world.areas) {
        for (const auto& [code, level] : area.levels) {
            if (!level.has_tile(tile::finish_pad)) continue;
            const std::string& afterwards = level.record.levelextra2area;
            // A course with both pads counts itself. Otherwise it is the level after the finish
            // that counts, unless one of the three words sends the knight to another tile.
            if (world.courses.contains(level.record.store[1]) && level.has_tile(tile::start_pad)) levels.insert(&level);
            else if (level.extra1 && afterwards != "test" && afterwards != "atstart" && afterwards != "finalzone") {
                if (const Level* next = world.level(level.extra1->area, level.extra1->code)) levels.insert(next);
            }
        }
    }
    return levels;
}

void check_routes(const World& world, const Where& folder, Problems& problems) {
    RouteCheck(world, folder, problems).run();
}

} // namespace vandrel::server
