#include "game/level/set_up.hpp"

#include "game/level/builder.hpp"
#include "game/level/pause_slide.hpp"
#include "game/level/shades.hpp"
#include "game/level/world.hpp"
#include "records/text.hpp"

namespace vandrel {
namespace {

// A part of the display: the side to which it moves on a wide screen, and how solid it is in the app and on the page.
struct DisplayPart {
    std::string_view name;
    int side;
    double alpha;
    double web_alpha;
};

constexpr DisplayPart display_parts[] = {
    {"controldisc", -1, 0.4, 0.1}, {"topleft", -1, 0.8, 0.8},     {"foodbutton", -1, 0.3, 0.1},
    {"pausebutton", 1, 0.8, 0.8},  {"attackbutton", 1, 0.4, 0.1}, {"specialbutton", 1, 0.3, 0.1},
    {"chargebutton", 1, 0.3, 0.1},
};

void exittestnow(Game& game) {
    game.stop_all_sounds();
    game.state.editor.testing = Testing::switching;
    game.state.level.levelcode = game.state.editor.oldlevelcode;
    game.state.play.enteringarea = EnteringArea::none; // or a camp that the test strayed into would hold him
    game.ops.loadnewlevel(game);
}

void edityard(Game& game) {
    game.state.editor.edityardmode = EditYard::asked;
    game.ops.loadnewlevel(game);
}

void announce_horde(Game& game) {
    game["superpopup"].play(2)["popup"].show("hordestart");
}

// Shows the title sign on a free arrival from the map or a portal, and a warning in a monsters' camp.
void announce_level(Game& game) {
    PlayState& play = game.state.play;
    LevelRecord& level = game.state.level;
    const bool forced = play.enteringarea == EnteringArea::forced;
    const bool ambushed = play.enteringarea == EnteringArea::forced2 && level.areaname == "enemyzone1";

    if (forced && level.areaname != "bossbattles") announce_horde(game);
    if (forced || ambushed || level.areaname == "zudivurozoz") play.showtitle = ShowTitle::none;
    if (play.showtitle != ShowTitle::show) return;
    play.showtitle = ShowTitle::none;
    level.titletext = level.levelextra2.text();
    level.titletext2 = level.levelextra2area;
    game["leveltitles"].play(2);
}

void start_challenge(GameState& state) {
    state.play.gnitfound = 0;
    state.orders.challengemodestarting = ChallengeStart::starting;
    state.orders.challengenumber = state.level.leveltype;
    state.orders.run_challenge(state.level.leveltype);
}

void reset_run(GameState& state) {
    PlayState& play = state.play;
    LevelRecord& level = state.level;
    play.gamepaused = Paused::none;
    play.canexit = CanExit::none;
    play.unloadall = play.instore = state.map.onmap = false;
    play.ingame = true;
    level.exitup = level.exitdown = level.exitleft = level.exitright = false;
    level.exitextra1 = level.exitextra2 = false;
    state.powers.addedhealth = state.powers.addedostra = 0;
    state.editor.edityardmode = EditYard::none;
    state.editor.currentblock = 0;
}

// A stored setting cannot hold a small "a", so levels spell the dead lands in capitals.
void take_looks(LevelRecord& level) {
    level.watertype = from_word<WaterType>(level.store[2].text()).value_or(WaterType::none);
    level.leveltypename = from_word<Theme>(lower_case(level.store[4].text())).value_or(Theme::off);
}

void lay_out_display(Game& game) {
    const GameState& state = game.state;
    for (const DisplayPart& part : display_parts) {
        Node& node = game[part.name];
        node.x += part.side * state.platform.buttonadjust;
        node.alpha = state.platform.onwebsite ? part.web_alpha : part.alpha;
    }
    for (const char* name : {"attackpatterns", "attackspecialpatterns", "foreknight"}) game[name].alpha = 0;
    game["leafshield"].visible = state.powers.leafpower;

    game["pausebutton"].on_click([&game] { pausenow(game); });
    game["testbutton"].on_click([&game] { exittestnow(game); }).visible = state.editor.testing != Testing::none;
    game["topleft.edityardbutton"].on_click([&game] { edityard(game); }).visible = state.level.leveltype == yard_level;
}

} // namespace

void set_up_level(Game& game) {
    GameState& state = game.state;
    announce_level(game);
    if (state.orders.challengemode == ChallengeMode::starting) start_challenge(state);
    reset_run(state);
    lay_out_world(game);
    lay_out_display(game);
    take_looks(state.level);
    setshades(game);
    game["ground"].attach<LevelBuilder>(game);
}

} // namespace vandrel
