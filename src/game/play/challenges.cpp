/*
 * Starts challenges and celebrates their endings, whether by a finish pad, a fight or an order met
 * some other way. `orders.challengemode` drives the pads: a start request becomes `starting`
 * before the new level loads, and `celebrate` turns `finishing` into `finished`, so repeated calls
 * do not act twice on one request. `check_all_monsters` has its own guard, `zonesoundplayed`, and
 * hands a forced fight to `win_forced_fight`.
 */
#include "game/play/challenges.hpp"

#include "game/items/popups.hpp"
#include "game/play/leaving.hpp"

namespace vandrel {
namespace {

void show_card(Game& game, std::string_view card) {
    game["superpopup.popup"].show(card);
    game["superpopup"].play(3);
}

// A bare `show_card` leaves `gamepaused` as it is, as when a camp is cleared; here the pause goes
// up with the card.
void celebrate(Game& game, std::string_view card) {
    game.state.orders.challengemode = ChallengeMode::finished;
    game.state.play.gamepaused = Paused::popup;
    show_card(game, card);
}

bool is_boss_order(ChalType type) {
    return type == ChalType::bigblobs || type == ChalType::bigblobs2 || type == ChalType::superskull;
}

// A camp or a boss is beaten, which may be what today's order asked for.
void win_forced_fight(Game& game) {
    DailyOrders& orders = game.state.orders;
    const bool open = orders.todaysorderscomplete == OrderProgress::open;
    const bool ordered_boss = open && is_boss_order(orders.chaltype) && game.state.level.areaname == "bossbattles";
    // This is read before the count goes up, so 9 camps already beaten make this one the tenth.
    const bool tenth_camp = open && orders.chaltype == ChalType::hordes && orders.monstercampskilled == 9;

    game.state.play.enteringarea = EnteringArea::none;
    if (!ordered_boss) {
        --orders.monstercamps;
        ++orders.monstercampskilled;
    }
    // An order that is met gets its own card and a pause in place of the camp's sound and card.
    if (ordered_boss || tenth_camp) return complete_todays_order(game);
    game.play(Sound::hordecomplete);
    show_card(game, "hordeend");
}

} // namespace

void start_asked_challenge(Game& game) {
    GameState& state = game.state;
    LevelRecord& level = state.level;
    // A start pad swaps in the code and area of the target level before `loadnewlevel`; a course
    // keeps both and sets a different entry point.
    if (state.orders.challengemode == ChallengeMode::start) {
        state.orders.startergnit = state.stats.gnit;
        level.levelcode = level.levelextra1.whole();
        level.areaname = level.levelextra1area;
        level.entrypoint = EntryPoint::startingchallenge;
        state.play.showtitle = ShowTitle::skip;
        game.stop_all_sounds();
    } else if (state.orders.challengemode == ChallengeMode::startcourse) {
        // The ending card counts from here, as it does for any other run.
        state.orders.startergnit = state.stats.gnit;
        level.entrypoint = EntryPoint::startingcourse;
    } else {
        return;
    }
    state.orders.challengemode = ChallengeMode::starting;
    state.orders.challengenumber = level.leveltype;
    state.play.gamepaused = Paused::hold;
    state.music.currentmusic = "off";
    game.play(Sound::challengefx);
    loadnewlevel(game);
}

void finish_challenge(Game& game) {
    GameState& state = game.state;
    if (state.orders.challengemode != ChallengeMode::finishing) return;
    state.level.levelmusic = "broken";
    state.music.currentmusic = "off";
    game.stop_all_sounds();
    // The flag hides every start pad, so the tutorial and a mini-quest must not raise it.
    if (!state.orders.questmastermode && state.level.leveltype != tutorial_challenge_level)
        state.orders.challengecomplete = true;
    celebrate(game, state.orders.questmastermode ? "miniquestcomplete" : "challengecomplete");
}

void count_without_a_run(Game& game) {
    GameState& state = game.state;
    state.orders.challengescore = 0;
    // With 500 held and 40 of it found in this level, the count starts from 460.
    state.orders.startergnit = state.stats.gnit - state.play.gnitfound;
}

void complete_todays_order(Game& game) {
    count_without_a_run(game);
    game.state.orders.todaysorderscomplete = OrderProgress::done;
    game.state.orders.challengecomplete = true;
    celebrate(game, "challengecomplete");
}

void check_all_monsters(Game& game) {
    PlayState& play = game.state.play;
    // A count of zero is not enough: without the test of `monsterblockcreated`, a level whose
    // count starts at zero would be rewarded at once.
    if (play.totalmonsters != 0 || play.zonesoundplayed || !play.monsterblockcreated) return;
    if (game.state.level.levelmusic == "boss1") game.stop_all_sounds();
    if (play.enteringarea == EnteringArea::forced) win_forced_fight(game);
    game.play(Sound::unlocked);
    popupscanner(game, Notice::allmonsters);
    play.zonesoundplayed = true;
}

} // namespace vandrel
