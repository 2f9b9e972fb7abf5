/*
 * Plays the knight's death as a timeline whose steps branch by voice, place and kind of account.
 * In the alien ship, step 110 jumps to "revive" and so passes over the end of the game. Elsewhere
 * step 115 clears what belonged to the run, and a game without an account leaves for bulk_code
 * there. An account goes on to the reload button, and an accepted login joins the same "revive"
 * ending, which leads to the map.
 */
#include "game/cutscenes/death_scene.hpp"

#include "game/accounts/login.hpp"
#include "game/shell/game.hpp"
#include "game/shell/voices.hpp"

namespace vandrel {
namespace {

// These lines ignore the voice option.
void say(Game& game, Voice voice, Sound line) {
    if (game.state.voices.currentplayer == voice) game.play(line);
}

// It comes too late, and would lie across the heading.
void drop_low_life_warning(Game& game) {
    for (Node* notice : game.notices().children()) {
        if (notice->clip_name() == "LowLife") notice->remove();
    }
}

void cry(Game& game) {
    say(game, Voice::grudge, Sound::grudgedead);
    say(game, Voice::johnny, Sound::johnnydead);
}

void cheer(Game& game) {
    say(game, Voice::grudge, Sound::grudgegood5);
    say(game, Voice::angus, Sound::angusgood3);
    say(game, Voice::johnny, Sound::johnnygood1);
}

} // namespace

DeathScene::DeathScene(Game& game)
    : Scene(game, "DeadScene",
            {
                {1, "", [this] { stagger(); }},
                {11, "", [&game] { cry(game); }},
                {30, "topple"},
                {32, "", [&game] { say(game, Voice::angus, Sound::angusbad5); }},
                {110, "", [this] { survive_the_ship(); }},
                {115, "", [this] { end_the_game(); }},
                {116, "reload", [this] { offer_reload(); }},
                {118, "waiting"},
                {119, "revive"},
                {163, "", [&game] { cheer(game); }},
                {190, "", [&game] { game.go(SceneId::map); }},
            }) {}

void DeathScene::stagger() {
    drop_low_life_warning(game);
    playerscan(game);
    const Voice voice = game.state.voices.currentplayer;
    // The voice's value is raised by one to give the picture number, so value 0 shows picture 1.
    game.screen().set_look("voice", static_cast<int>(voice) + 1);
    // Angus jumps straight to step 30 and misses the cry at 11; his own line comes at 32. The
    // other voices play through from here.
    if (voice == Voice::angus) play("topple");
}

void DeathScene::survive_the_ship() {
    GameState& state = game.state;
    if (state.level.areaname != "alienship") return;
    state.orders.todaysorderscomplete = OrderProgress::lost;
    state.stats.health = state.stats.maxhealth;
    state.play.canexit = CanExit::none;
    // The jump also skips end_the_game, so the challenge and status fields it clears stay as they
    // are on this path.
    play("revive");
}

void DeathScene::end_the_game() {
    GameState& state = game.state;
    state.orders.challengemode = {};
    state.orders.challengemodestarting = {};
    state.status.burning = {};
    state.status.blind = {};
    state.play.othergame = false;
    state.music.currentmusic = "blablabla";
    state.level.entrypoint = EntryPoint::off;
    // Only a game without an account leaves here. For an account the timeline runs on into
    // "reload", one step later.
    if (state.account.savinggame != SavingGame::account) game.go(SceneId::bulk_code);
}

void DeathScene::offer_reload() {
    stop();
    game["reload"].on_click([this] { reloadgame(); });
}

// The button goes with its step, so it acts once for each request.
void DeathScene::reloadgame() {
    AccountSession& account = game.state.account;
    game.play(Sound::unlocked);
    // The scene stays on "waiting" until the login test calls back: success plays on from
    // "revive", failure brings the button back for another try.
    show("waiting");
    logintest(game, [this](bool accepted) {
        if (accepted) return play("revive");
        game.play(Sound::errorfx);
        show("reload");
    });
    account.usertest = account.username;
}

} // namespace vandrel
