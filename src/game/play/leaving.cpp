/*
 * Ends a level by an exit, by death or by logging out. In a level each way first calls end_play,
 * which takes away the controls and detaches gamecycle, and then close_on, which starts the
 * unloading and notes the reason. The destination lies in the level record's areaname, levelcode
 * and entrypoint. The field canexit serves twice: arm_exits and take_exits use it as the lock on
 * the doors, and close_on then overwrites it with the reason for leaving.
 */
#include "game/play/leaving.hpp"

#include "game/items/bag.hpp"
#include "game/items/popups.hpp"
#include "game/level/world.hpp"
#include "game/play/controls.hpp"
#include "game/play/gamecycle.hpp"
#include "game/play/hud.hpp"
#include "game/shell/overlay.hpp"
#include "game/shell/remembered_login.hpp"
#include "game/shell/training.hpp"

#include <algorithm>

namespace vandrel {
namespace {

// An area is a grid of levels, ten to a row.
struct SideExit {
    const char* zone;
    int step;
    EntryPoint arrival;
};

// From level 35, exit1 leads to 25, where he arrives at the bottom, and exit4 to 36, where he
// arrives at the left.
constexpr SideExit side_exits[] = {{"exit1", -10, EntryPoint::bottom},
                                   {"exit2", -1, EntryPoint::right},
                                   {"exit3", 10, EntryPoint::top},
                                   {"exit4", 1, EntryPoint::left}};

// The map exit is left out on purpose of the loops below: arm_exits tests it by itself, and
// shut_challenge_doors never moves it.
constexpr std::array doors{"exit1", "exit2", "exit3", "exit4", "extra1", "extra2"};

Node& exit_zone(const Game& game, const char* name) {
    return game["ground.doorzone"][name];
}

// Stricter than the test in arm_exits: here shadowarea2 must touch the zone's centerpoint, there
// shadowarea need only touch the zone.
bool stands_on(const Game& game, const char* zone) {
    return game["player.shadowarea2"].touches(exit_zone(game, zone)["centerpoint"]);
}

void end_play(Game& game) {
    removeallcontrols(game);
    // The knight's own tick returns early once gamecycle is detached.
    game.detach(gamecycle);
}

void close_on(Game& game, CanExit reason) {
    // Actors watch this flag: thrown things remove themselves on their next tick, and the knight
    // stands still.
    game.state.play.unloadall = true;
    game.state.play.canexit = reason;
    close_overlay(game);
}

// The map's own music plays on.
void leave_for_map(Game& game) {
    const std::string& music = game.state.music.currentmusic;
    if (music != "overworld" && music != "overworldnight") game.stop_all_sounds();
    game.play(Sound::exitarea);
    game.state.play.enteringarea = EnteringArea::backtomap;
    loadnewlevel(game);
}

void leave_for(Game& game, const std::string& area, int code, EntryPoint arrival) {
    LevelRecord& level = game.state.level;
    // For a side exit `area` is this very field; assigning a string to itself leaves it unchanged.
    level.areaname = area;
    level.levelcode = code;
    level.entrypoint = arrival;
    loadnewlevel(game);
}

void revive(Game& game) {
    game.state.powers.addedhealth = 50;
    // Added to what is left, not set: a health of -20 becomes 30. statsup later shows the same
    // addedhealth rising above him.
    game.state.stats.health += game.state.powers.addedhealth;
    game.play(Sound::gothealth);
    game.play(Sound::fairystone);
    popupscanner(game, Notice::fairystone);
    statsup(game);
    usefairystone(game.state);
}

// Forgets the login and leaves for the title, from a level or the map.
void loggingout(Game& game) {
    logout(game);
    game.screen().y = 0;
    if (game.state.map.onmap) {
        game.state.play.enteringarea = EnteringArea::chosen;
        game.ops.removeallMAPcontrols(game);
    } else {
        end_play(game);
    }
    game.stop_all_sounds();
    game.play(Sound::unlocked);
    close_on(game, CanExit::leaving);
}

} // namespace

void loadnewlevel(Game& game) {
    LevelRecord& level = game.state.level;
    // The name is tested as it stands at the call and overrides the routing already set. So a side
    // exit within alienship leads to a random room, not to the neighbour in the grid.
    if (level.areaname == "treasureroom") {
        level.areaname = "kingdomtown";
        level.levelcode = 35;
        level.entrypoint = EntryPoint::test;
    } else if (level.areaname == "alienship") {
        // The max keeps the bound from going below 0 when there are no rooms, and the + 1 starts
        // the codes at 1.
        level.levelcode = game.random.whole(std::max(game.state.map.totalalienrooms - 1, 0)) + 1;
        level.entrypoint = EntryPoint::test;
    }
    end_play(game);
    close_on(game, CanExit::leaving);
}

void take_logout(Game& game) {
    LevelRecord& level = game.state.level;
    if (level.entrypoint != EntryPoint::loggingout) return;
    loggingout(game);
    // Moves the request on from loggingout, so that the next call returns at once and the logout
    // happens a single time.
    level.entrypoint = EntryPoint::logout;
}

void check_death(Game& game) {
    if (game.state.stats.health > 0) return;
    fairyscan(game.state);
    // Reviving leaves controls and gamecycle in place, so play goes on in the same level.
    if (game.state.stats.fairystones > 0) return revive(game);

    end_play(game);
    game.stop_all_sounds();
    game.play(Sound::punch);
    close_on(game, CanExit::dead);
}

void arm_exits(Game& game) {
    PlayState& play = game.state.play;
    const auto underfoot = [&](const char* zone) { return game["player.shadowarea"].touches(exit_zone(game, zone)); };
    // He arrives standing on a door; were it armed at once, take_exits would send him straight
    // back. Only none turns into armed, so a reason for leaving is not overwritten.
    if (play.canexit == CanExit::none && std::none_of(doors.begin(), doors.end(), underfoot) && !underfoot("mapexit"))
        play.canexit = CanExit::armed;

    const bool forced = play.enteringarea == EnteringArea::forced || play.enteringarea == EnteringArea::forced2;
    // Runs on each call, so the exits stay shut for as long as enteringarea says forced.
    if (forced && game.state.level.areaname != "alienship") play.canexit = CanExit::none;
}

void take_exits(Game& game) {
    const LevelRecord& level = game.state.level;
    const bool open = game.state.play.canexit == CanExit::armed && game.state.play.teleuse == TeleUse::none;
    // Fades in by 0.03 a call, so from 0 it is full after 34.
    if (Node& way_out = exit_zone(game, "mapexit"); open) way_out.alpha = std::min(way_out.alpha + 0.03, 1.0);

    // He can always run from a chance encounter, by any side.
    const bool encounter = level.areaname == "enemyzone1";
    if (!open && !encounter) return;
    for (const SideExit& side : side_exits) {
        if (!stands_on(game, side.zone)) continue;
        return encounter ? leave_for_map(game)
                         : leave_for(game, level.areaname, level.levelcode + side.step, side.arrival);
    }
    // In an encounter only the four sides count, not the extra doors or the map exit.
    if (encounter) return;

    // The extra doors are paired: going out by extra1 he arrives at extra2, and the reverse.
    if (stands_on(game, "extra1"))
        leave_for(game, level.levelextra1area, level.levelextra1.whole(), EntryPoint::extra2);
    else if (stands_on(game, "extra2"))
        leave_for(game, level.levelextra2area, level.levelextra2.whole(), EntryPoint::extra1);
    else if (stands_on(game, "mapexit")) leave_for_map(game);
}

void shut_challenge_doors(Game& game) {
    DailyOrders& orders = game.state.orders;
    const ChalType kind = running_kind(game.state);
    const bool all = kind == ChalType::onmap2;
    if (orders.challengedoors <= 0) return;
    if (!all && kind != ChalType::linear && kind != ChalType::course) return;

    // One is used up per call, and at 0 the doors are left alone.
    --orders.challengedoors;
    for (const char* door : doors) {
        // For onmap2 all six doors go; for the other two kinds, just the one under him. A zone is
        // moved rather than removed, so looking it up by name still works.
        if (Node& zone = exit_zone(game, door); all || stands_on(game, door)) zone.move_to({out_of_reach, zone.y});
    }
}

} // namespace vandrel
