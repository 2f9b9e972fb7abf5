/*
 * Fills a town with villagers while its level loads. `loadalltowndata` posts the request; the
 * reply is copied into the town record, `place_villagers` puts those who come out on free spots,
 * and the change of `leveltype` then lets the level start. `civilianspot` is the shared ledger:
 * `civilianlocator` marks a spot as taken, and `spot_left` counts the marks.
 */
#include "game/towns/town.hpp"

#include "game/towns/villager.hpp"
#include "records/scripts.hpp"

#include <algorithm>

namespace vandrel {
namespace {

// A slot number, not an hour: slots 1 and 2 come out after dark, slot 3 and later stay in.
constexpr int out_at_night = 2;
constexpr int tries_for_a_spot = 3;

int usable_spots(const TownRecord& town) {
    return std::min(town.civilianzonenumber, town.civilianspot.size());
}

bool spot_left(const TownRecord& town) {
    return std::count(town.civilianspot.begin(), town.civilianspot.end(), true) < usable_spots(town);
}

// Takes the first free spot from a random one onward, if there is any.
std::optional<Point> civilianlocator(Game& game) {
    TownRecord& town = game.state.town;
    // The search does not wrap round: with 6 spots, a start at 5 finds nothing if 5 and 6 are
    // taken, even if 1 is free. No result therefore does not mean a full town.
    for (int spot = game.random.index(usable_spots(town)) + 1; spot <= usable_spots(town); ++spot) {
        if (std::exchange(town.civilianspot[spot], true)) continue;
        return game["ground.back"]["czone" + std::to_string(spot)].position();
    }
    return std::nullopt;
}

bool comes_out(const GameState& state, int slot) {
    const std::string& look = state.town.c[slot];
    if (look.empty() || look == "empty" || state.clock.weather == Weather::rain) return false;
    return slot <= out_at_night || !state.clock.night();
}

// One who finds no spot stands with the villager before him. Where spots are scarce that would be common, so there he
// keeps looking.
void place_villagers(Game& game) {
    const TownRecord& town = game.state.town;
    const bool scarce = usable_spots(town) < town.civilianspot.size();
    Point last_spot;
    for (int slot = 1; slot <= town.c.size() && spot_left(town); ++slot) {
        if (!comes_out(game.state, slot)) continue;
        std::optional<Point> spot;
        // In a scarce town the tries have no limit. They end because `spot_left` has just vouched
        // for a free spot, and a start at or before it will come up in time.
        for (int tries = 0; !spot && (scarce || tries < tries_for_a_spot); ++tries) spot = civilianlocator(game);
        last_spot = spot.value_or(last_spot);
        game["ground.walls"].add("Civilian", last_spot).attach<Villager>(game, read_look(town.c[slot]));
    }
}

void runtownloader(Game& game, const Form& reply) {
    if (reply.number("townloaded") != 1) return;
    TownRecord& town = game.state.town;
    town.townloaded = Loaded::ready;
    for (int slot = 1; slot <= town.c.size(); ++slot) town.c[slot] = reply.text("c" + std::to_string(slot));
    for (int line = 1; line <= town.tip.size(); ++line) town.tip[line] = reply.text("tip" + std::to_string(line));
    place_villagers(game);
}

} // namespace

void loadalltowndata(Game& game) {
    const LevelRecord& level = game.state.level;
    game.web.post(Owner::scene, scripts::town(level.areaname), {{"zonenumber", std::to_string(level.levelcode)}},
                  [&game](const Reply& reply) {
                      int& leveltype = game.state.level.leveltype;
                      if (leveltype != town_loading_level) return; // too late: the knight already walks the streets
                      if (reply) runtownloader(game, *reply);
                      // Set after a failed reply too, or the level would never start.
                      leveltype = town_loaded_level;
                  });
}

} // namespace vandrel
