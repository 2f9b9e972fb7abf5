/*
 * Finds what the knight stands on and points the level record at it. Search tries one kind of spot
 * after another and stops at the first that answers. Titled spots go through offer, which shows a
 * sign and leaves entering to the player, while camps, bosses, the ship and encounters force the
 * entry. Permission to enter is withdrawn before each look, so it holds only while he stands
 * there. If nothing answers, the signs close.
 */
#include "game/worldmap/spots.hpp"

#include "game/worldmap/signs.hpp"
#include "game/worldmap/zone_entry.hpp"

#include <algorithm>

namespace vandrel {
namespace {

constexpr std::string_view secret_title = "?????";
constexpr double maze_chance = 0.25;

struct Destination {
    std::string_view title;
    std::string_view area;
    int level;
    int badges = 0;
};

struct HiddenSpot {
    int number;
    int level;
};

// The other four hidden spots lead nowhere.
constexpr HiddenSpot hidden_spots[] = {{1, 71}, {2, 95}, {3, 51}, {4, 25}, {8, 77}, {10, 60}};

// Lot 2 is the dam's second way in, and needs no building of its own.
Destination lot_destination(int lot, bool built) {
    if (lot == 2 || (lot == 1 && built)) return {"DAMNED DAM", "damneddam", 1};
    if (!built) return {secret_title, "zudivurozoz", lot};
    if (lot == 3) return {"ORSON'S WELL", "orsonswell", 3};
    return {lot == 4 ? "NONAME FOREST" : "FORTRESS OF WAFFLETUDE", "waffletude", 1};
}

// One look under the knight. Each kind of spot answers whether he stands on one, having dealt with it if so.
class Search {
public:
    explicit Search(Game& game) : game_(game), state_(game.state), map_(game["megamap"]), pad_(game["playerpad"]) {}

    bool run() {
        // The order settles overlaps: encounters come last, so a spot that lies inside a monster
        // zone is found before the monsters are.
        return beacon() || named("pp", {"POISON PINES", "poisonpines", 46}) ||
               pictured("mystery", state_.spots.mystery, 0) || pictured("mapsuper", state_.spots.mapsuper, 100) ||
               hidden() || camp() || boss() || named("buckets", {"BUCKET RIVER RIDE", "mapspecials", 5}) || lot() ||
               alien_ship() || encounter();
    }

private:
    // The first of a family that the knight touches, or 0.
    int touched(std::string_view family, int count) const {
        // Numbers start at 1, which leaves 0 free for "none". Where two overlap, the lower number
        // wins.
        for (int number = 1; number <= count; ++number) {
            if (pad_.touches(numbered(map_, family, number))) return number;
        }
        return 0;
    }

    bool lead_to(std::string_view area, int level) {
        state_.level.areaname = area;
        state_.level.levelcode = level;
        return true;
    }

    bool offer(const Destination& destination) {
        // Area, title and badges must all be set before maphitspoton, which reads them to choose
        // the sign and to allow entry.
        lead_to(destination.area, destination.level);
        state_.map.messagetext = destination.title;
        state_.map.tokensneeded = destination.badges;
        maphitspoton(game_);
        return true;
    }

    bool named(std::string_view name, const Destination& destination) {
        return pad_.touches(map_[name]) && offer(destination);
    }

    bool beacon() {
        const int number = touched("beacon", state_.spots.m.size());
        if (number == 0) return false;
        const Beacon& beacon = state_.spots.m[number];
        return offer({beacon.title, beacon.name, beacon.code, beacon.tokens});
    }

    template <int N>
    bool pictured(std::string_view family, const OneBased<MysterySpot, N>& spots, int numbered_from) {
        const int number = touched(family, N);
        if (number == 0) return false;
        // The offset keeps the families apart: the third "mystery" spot is 3, the third "mapsuper"
        // spot is 103.
        state_.map.currentmapmystery = numbered_from + number;
        return offer({spots[number].title, spots[number].area, spots[number].code});
    }

    bool hidden() {
        for (const auto [number, level] : hidden_spots) {
            if (pad_.touches(numbered(map_, "hidden", number))) return offer({secret_title, "mapspecials", level});
        }
        return false;
    }

    bool camp() {
        // Until the camps are set, touching one counts for nothing.
        const int slot = state_.map.monstercampsset ? touched("enemy", state_.spots.enemycamp.size()) : 0;
        if (slot == 0) return false;
        numbered(map_, "enemy", slot)["spark"].play(1);
        forceenter(game_);
        return lead_to("enemycamps1", state_.spots.enemycamp[slot]);
    }

    bool boss() {
        const int spot = touched("bossbattle", boss_spots);
        if (spot == 0) return false;
        numbered(map_, "bossbattle", spot)["spark"].play(1);
        forceenter(game_);
        return lead_to("bossbattles", state_.orders.chalvar1);
    }

    bool lot() {
        const int lot = touched("build", state_.editor.build.size());
        // The test for 0 comes first, so `build` is never asked for a lot that does not exist.
        return lot != 0 && offer(lot_destination(lot, state_.editor.build[lot]));
    }

    bool alien_ship() {
        if (state_.orders.todaysorderscomplete != OrderProgress::prize_used) return false;
        if (!map_["aliens"].hits(pad_.position())) return false;
        forceenter2(game_);
        return lead_to("alienship", 55);
    }

    bool encounter() {
        // maploop counts the pause down, and monsters come only once it is below zero.
        if (state_.map.enemyzonepause >= 0 || !map_["enemyzones"].hits(pad_.position())) return false;
        forceenter2(game_);
        return lead_to("enemyzone1", encounter_level(game_.random, state_.map.maxenemyzones));
    }

    Game& game_;
    GameState& state_;
    const Node& map_;
    const Node& pad_;
};

} // namespace

void maphitspots1(Game& game) {
    game.state.map.canenter = CanEnter::none;
    if (!Search(game).run()) close_signs(game);
}

int encounter_level(Random& random, int maxenemyzones) {
    if (random.chance(maze_chance)) return maze_levelcode;
    // With a maximum of 3, a draw of 0 becomes 1. A maximum of 0 would put the upper bound below
    // the lower one, which clamp does not allow, so it is raised to 1.
    return std::clamp(random.whole(maxenemyzones), 1, std::max(maxenemyzones, 1));
}

Node& numbered(const Node& parent, std::string_view family, int number) {
    return parent[std::string(family) + std::to_string(number)];
}

} // namespace vandrel
