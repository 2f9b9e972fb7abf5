/*
 * Runs the title scene as a table of cues: reaching a numbered step calls the action beside it,
 * and the names in the table are what play and show jump to. The menu steps stop the playhead and
 * bind buttons whose taps let it run on or send it to a named step. The guest and login paths meet
 * at closeintro, after which the music fades until the last step leaves for the game. Choices
 * travel in the shared game state, where enteringarea decides which scene comes next.
 */
#include "game/accounts/front_end.hpp"

#include "game/accounts/button_spacing.hpp"
#include "game/accounts/start_values.hpp"
#include "game/accounts/title_scenery.hpp"
#include "game/shell/defaults.hpp"
#include "game/shell/fresh_start.hpp"

namespace vandrel {
namespace {

constexpr int guest_tokens = 20;
constexpr int last_step = 395;

// The song dies away with the picture, because the next scene's music takes its place at once.
void fadeSound(Game& game) {
    constexpr double fall = 0.025;
    // The volume falls by 0.025 a step. Attached at step 356 it starts at 39 * 0.025 = 0.975, and
    // it reaches 0 at step 395.
    game.ports.audio.set_music_volume((last_step - game.scene().step()) * fall);
}

void divert_to_editor(Game& game) {
    if (game.settings.editor) game.go(SceneId::editor);
}

void tonewest(Game& game) {
    if (!game.settings.update_page.empty()) game.ports.browser.open(game.settings.update_page);
}

void cancellogin(Game& game) {
    game.stop_all_sounds();
    game.go(SceneId::bulk_code);
}

} // namespace

FrontEnd::FrontEnd(Game& game) : Scene(game, "FrontEnd", after_default_steps(game, cues(game))) {}

std::vector<Scene::Cue> FrontEnd::cues(Game& game) {
    // A cue without an action is only a place to jump to; from "u1" at 273, for example, the
    // playhead runs on to the form at 282.
    return {
        {11, "", [&game] { divert_to_editor(game); }},
        {13, "", [this] { begin_title(); }},
        {22, "", [&game] { game.play(Sound::introsong); }},
        {22, "", [this] { offer_remembered_login(); }},
        {183, "title", [this] { await_start(); }},
        {222, "", [this] { main_menu(); }},
        {232, "", [this] { new_game_menu(); }},
        {242, "", [this] { start_choice(); }},
        {260, "", [this] { play("closeintro"); }},

        // A fresh start on an existing account
        {273, "u1", {}},
        {282, "u2", [this] { ask_login("u3"); }},
        {283, "u3", [this] { await(loadonlyname, "u5", "u4"); }},
        {284, "u4", [this] { offer_retry("u2"); }},
        {285, "u5", [this] { offer_erasing(); }},

        // The login
        {293, "c1", {}},
        {302, "loadtry", [this] { ask_login("logintest"); }},
        {303, "logintest", [this] { await(logintest, "closeintro", "loadfailed"); }},
        {304, "loadfailed", [this] { offer_retry("loadtry"); }},

        // A new account
        {313, "n1", {}},
        {322, "createtry", [this] { ask_new_name(); }},
        {323, "createtest", [this] { await(createtest, "created", "createfailed"); }},
        {324, "createfailed", [this] { offer_retry("createtry"); }},
        {325, "created", [this] { begin_account(); }},

        {355, "closeintro", [this] { play(); }},
        {356, "", [&game] { game.attach(fadeSound); }},
        {390, "", [&game] { game.state.play.unloadall = true; }},
        {last_step, "", [this] { leave(); }},
    };
}

void FrontEnd::on_tap(std::string_view button, std::function<void()> action) {
    game[button].on_click([this, action = std::move(action)] {
        game.play(Sound::unlocked);
        action();
    });
}

void FrontEnd::begin_title() {
    game["grudge.shroomba2"].play(3);
    game.state.map.onmap = false;
    game.state.editor.testing = Testing::none;
    game.attach(movepictures);
}

void FrontEnd::offer_remembered_login() {
    AccountSession& account = game.state.account;
    // Without both a remembered login and a name to go with it, the button is neither filled in
    // nor bound.
    if (!account.sharemade || account.saveduser.empty()) return;

    game["continueas"].set_text("CONTINUE AS " + account.saveduser + "?");
    game["continueasbutton"].visible = true;
    on_tap("continueasbutton", [this, &account] {
        // This way skips the startdemo tap, so it has to call leave_title itself. The remembered
        // name and password go where the login request reads them, which lets it pass over the
        // form straight to "logintest".
        leave_title(game.state);
        account.usertest = account.saveduser;
        account.passtest = account.password;
        show("logintest");
    });
}

void FrontEnd::await_start() {
    stop();
    on_tap("startdemo", [this] {
        leave_title(game.state);
        play();
    });
}

void FrontEnd::main_menu() {
    stop();
    const PlatformFlags& platform = game.state.platform;
    const bool outdated = platform.newestgameversion > platform.currentgameversion;
    game["newversion"].visible = outdated;
    // An outdated game dims the button and binds no tap to it, so no login can be started from
    // here, while a new game still can.
    if (outdated) game["continuegame"].alpha = 0.4;
    else on_tap("continuegame", [this] { play("c1"); });

    on_tap("new1", [this] { play(); });
    // These two are bound directly and not through on_tap, so they answer without the chime.
    game["newversion"].on_click([this] { tonewest(game); });
    game["cancelbutton"].on_click([this] { cancel_login(); });
}

void FrontEnd::cancel_login() {
    cancellogin(game);
}

void FrontEnd::new_game_menu() {
    stop();
    on_tap("new2", [this] {
        start_new_game(game.state);
        play();
    });
    on_tap("createnew", [this] { play("n1"); });
    on_tap("usebutton", [this] { play("u1"); });
}

void FrontEnd::start_choice() {
    stop();
    // The tap that leads here has run start_new_game, which sets the Gnit but no tokens, so they
    // are given here, before either button can be tapped.
    game.state.stats.tokens = guest_tokens;
    on_tap("tut", [this] {
        start_tutorial(game.state);
        play();
    });
    on_tap("startgame", [this] { play(); });
}

void FrontEnd::leave() {
    GameState& state = game.state;
    game.ports.audio.stop_music();
    // start_tutorial leaves startinggame2 behind, also when start_account calls it, and so leads
    // to intro1. A login with saved progress leaves startinggame and leads to the map.
    const bool tutorial = state.play.enteringarea == EnteringArea::startinggame2;
    state.music.startingmenu = scene_name(tutorial ? SceneId::intro1 : SceneId::map);

    if (state.platform.android) {
        // Zero means that no spacing has been chosen, so the android scene comes first and
        // begin_adventure is not run here. The startingmenu above is set before this early return,
        // so it holds on both ways out.
        if (state.platform.androidbuttons == 0) return game.go(SceneId::android, {}, Playhead::stopped);
        // The start-up could not lay his spacing, for his progress came only with the login
        state.platform.buttonadjust = state.platform.androidbuttons;
        checkadmeasure(state);
    }
    begin_adventure(game);
}

} // namespace vandrel
