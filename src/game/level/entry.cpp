/*
 * Takes the knight from one level into the next. enter_level stops the scene behind a waiting
 * screen, clears what the last visit left, and then gets the new level: at once from the editor's
 * string in a test, otherwise by a web request. The scene plays again only from read_test_level or
 * from a reply that runlevelloader could use. The area's own data comes by a separate request,
 * which the scene does not wait for. Clearing has to come before both requests, because it empties
 * `levelstring` and `housespot`, which are filled again afterwards.
 */
#include "game/level/entry.hpp"

#include "game/items/bag.hpp"
#include "game/items/loot.hpp"
#include "game/level/stored_level.hpp"
#include "game/shell/defaults.hpp"
#include "game/shell/overlay.hpp"
#include "records/area_string.hpp"
#include "records/scripts.hpp"

namespace vandrel {
namespace {

struct HouseLot {
    std::string_view area;
    int levelcode;
};

// Lots count from 1, as `stats.house` does. Lots 1 and 2 share level code 57, so the area's name
// has to match as well.
constexpr OneBased<HouseLot, 4> house_lots{
    {{{"grumpytown", 57}, {"pellowayshores", 57}, {"cliffton", 53}, {"rockview", 54}}}};

constexpr Slot test_play_weapon{.id = 3, .amount = 1000};

// The lot that this level is, if the knight has bought it; else 0.
int own_house_lot(const GameState& state) {
    for (int lot = 1; lot <= house_lots.size(); ++lot) {
        const auto& [area, levelcode] = house_lots[lot];
        if (state.stats.house[lot] && state.level.areaname == area && state.level.levelcode == levelcode) return lot;
    }
    return 0;
}

void resettowndata(TownRecord& town) {
    town.townloaded = Loaded::none;
    town.c = {};
    town.tip = {};
    town.civilianspot = {};
    town.civilianzonenumber = 0;
}

// Whatever he was doing when the last level ended must not hold him still in this one.
void stand_knight_up(GameState& state) {
    PlayerAction& action = state.action;
    action.moving = action.attacking = action.attackpress = false;
    action.movinglr = action.movingud = state.play.minecartmoving = Direction::off;
    action.chargingup = Charging::none;
    action.launching = Launching::none;
    action.bombignite = BombIgnite::none;
    state.play.riding = Riding::none;
    state.play.teleuse = TeleUse::none;
    state.play.killcarts = 0;

    // A walking pose becomes the standing pose that faces the same way. Every pose not listed ends
    // up facing down.
    switch (action.lastmove) {
    case Pose::left:
    case Pose::faceleft: action.lastmove = Pose::faceleft; break;
    case Pose::right:
    case Pose::faceright: action.lastmove = Pose::faceright; break;
    case Pose::up:
    case Pose::faceup: action.lastmove = Pose::faceup; break;
    default: action.lastmove = Pose::facedown;
    }
}

void reset_visit(GameState& state) {
    PlayState& play = state.play;
    play.housespot = play.firecount = play.bosshealth = 0;
    play.ingame = play.killall = play.othergame = false;
    play.trapset = TrapSet::off;
    state.store.booktoread.clear();
    state.level.levelstring.clear();

    // The level may be built before the loot's reply has brought this up to date.
    trashscan(state);
    state.trash.taken = {};
    state.trash.trashspotnumber = 0;

    resettowndata(state.town);
    resetzone(state);
    stand_knight_up(state);
    // `leveltype` is tested as it stands before the new level's text has been read.
    if (state.level.leveltype == tutorial_challenge_level) state.orders.run_challenge(1);
    // Fairy water still in use when the last level ended counts as spent and does not carry on
    // into this one.
    if (state.action.fairywater == FairyWater::in_use) state.action.fairywater = FairyWater::used;
}

void runlevelloader(Game& game, const Reply& reply) {
    std::string levelstring = reply ? reply->text("levelstring") : "";
    // An exit may lead off the area's grid. The server refuses that code however often it is asked.
    if (!reply && !Zones::has(game.state.level.levelcode)) levelstring = "nothing";

    // A failed request for a code on the grid arrives here as an empty text. When the text is
    // turned down, the scene stays stopped where enter_level left it, with the message on the
    // waiting screen.
    if (take_level_reply(game.state, std::move(levelstring))) game.scene().play();
    else set_waiting_text(game, "The level could not be loaded.");
}

void request_level(Game& game) {
    GameState& state = game.state;
    // Has to follow reset_visit, which sets this to 0. A lot above 0 selects the yard's script,
    // and 0 the ordinary level's.
    state.play.housespot = own_house_lot(state);
    const std::string script(state.play.housespot > 0 ? scripts::load_yard : scripts::load_level);
    game.web.post(Owner::scene, script + "?" + std::to_string(game.random.whole(1000)),
                  {{"area", state.level.areaname},
                   {"levelcode", std::to_string(state.level.levelcode)},
                   {"housespot", std::to_string(state.play.housespot)},
                   {"username", state.account.username}},
                  [&game](const Reply& reply) { runlevelloader(game, reply); });
}

void read_test_level(Game& game) {
    game.state.equip[weapon_slot] = test_play_weapon;
    game.state.level.levelstring = game.state.editor.levelstringfortesting;
    parseallleveldata(game.state);
    game.scene().play();
}

void runarealoader2(GameState& state, const Reply& reply) {
    // Without a reply the area's data stays as it was, and the level itself is not held up.
    if (!reply) return;
    state.level.levelstring = reply->text("levelstring");
    parseallareadata(state);
}

void request_area(Game& game) {
    LevelRecord& level = game.state.level;
    // The new name is stored before the reply is there, so entering another level of the same area
    // sends no second request, even while the first is on its way.
    if (std::exchange(level.savedareaname, level.areaname) == level.areaname) return;
    game.web.post(Owner::game, scripts::load_area, {{"areaname", level.areaname}},
                  [&game](const Reply& reply) { runarealoader2(game.state, reply); });
}

} // namespace

void enter_level(Game& game) {
    game.scene().stop();
    show_waiting_screen(game);
    reset_visit(game.state);
    const auto [hour, minute] = game.ports.clock.now();
    findthesun(game.state, hour, minute);
    loaddropdata(game);
    diamondscan(game.state);
    game.ops.weaponandarmorscan(game);

    if (game.state.editor.testing == Testing::switching) read_test_level(game);
    else request_level(game);
    request_area(game);
}

} // namespace vandrel
