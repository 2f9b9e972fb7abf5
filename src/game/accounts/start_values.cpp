/*
 * Sets the values a knight starts with, in layers: start_account runs start_tutorial, which runs
 * start_new_game, which rests the knight. Each layer adds to or overrides the one before, so its
 * own values must come after that call.
 */
#include "game/accounts/start_values.hpp"

namespace vandrel {
namespace {

void rest_knight(GameState& state) {
    state.editor.testing = Testing::none;
    // Assigned from right to left, so health and its maximum get the same value and the knight
    // starts with full health.
    state.stats.health = state.stats.maxhealth = state.editor.testmaxhealth;
    state.stats.currentspeed = state.editor.testspeed;
}

} // namespace

void leave_title(GameState& state) {
    rest_knight(state);
    state.level.levelexitarea = 1;
    state.level.levelexitareax = 84;
    state.level.levelexitareay = -82;
}

void start_new_game(GameState& state) {
    rest_knight(state);
    state.map.currentmap = 1;
    state.map.mapx = 385.1;
    state.map.mapy = 620;
    state.equip[weapon_slot] = {.id = 2, .amount = 1000};
    state.stats.gnit = 250;
    state.play.enteringarea = EnteringArea::startinggame;
}

void start_tutorial(GameState& state) {
    start_new_game(state);
    state.level.areaname = "tutorial";
    state.level.levelcode = 74;
    state.orders.chaltype = ChalType::linear;
    state.orders.chalcode = tutorial_challenge_level;
    state.orders.challengemode = ChallengeMode::starting;
    // Copies the 250 Gnit that start_new_game has just given.
    state.orders.startergnit = state.stats.gnit; // as when the tutorial is bought again
    state.play.enteringarea = EnteringArea::startinggame2;
}

void start_account(GameState& state) {
    start_tutorial(state);
    // The typed name must already have been accepted. Setting savinggame is what lets saveuserdata
    // send this knight's progress.
    state.account.username = state.account.usertest;
    state.account.savinggame = SavingGame::account;
}

} // namespace vandrel
