/*
 * Starts the knight's ailments and runs them down tick by tick. A start function checks the wards
 * and armour, sets the flag, sets a timer where the status has one, and announces it with a popup.
 * tick_statuses then counts those timers and lets poison and fire drain the one clock that ends in
 * specialhit. Drink is the odd one out: it follows from the level in bac, not from a timer.
 */
#include "game/play/statuses.hpp"

#include "game/items/popups.hpp"
#include "game/level/shades.hpp"
#include "game/play/gear.hpp"

#include <algorithm>

namespace vandrel {
namespace {

constexpr int freeze_ticks = 30 * 5;
constexpr int blind_ticks = 30 * 10;
constexpr int drink_limit = 2500;

// This armour keeps off everything but drink, by its number as well as by its wards.
constexpr int shroud = 16;

bool wears(const Game& game, std::initializer_list<int> armours) {
    return std::find(armours.begin(), armours.end(), game.state.stats.currentarmor) != armours.end();
}

void announce_status(Game& game, Status status) {
    game.state.status.statuschange = status;
    createstatuspopup(game);
}

void tick_drink(Game& game) {
    StatusEffects& status = game.state.status;
    if (wears(game, {armour::brewer}) || status.bac < 0) status.bac = 0;
    // baccount starts again from 6 and must fall below 0, so one point of drink goes every seventh
    // tick.
    if (status.bac > 0 && --status.baccount < 0) {
        status.baccount = 6;
        --status.bac;
    }
    // At 2501 he gets drunk, and at 2500 he is sober. The flag keeps the sound and the popup from
    // coming again on each tick.
    if (status.bac <= drink_limit) status.drunk = false;
    else if (!status.drunk) drunk_start(game);
}

// Poison and fire run down the same clock, so together they hurt twice as often.
void ache(PlayerAction& action, int pain) {
    --action.healthlosttimer;
    action.highestpain = std::max(action.highestpain, pain);
}

// Ends a status on the tick that takes its timer below 0, so a timer set to 150 ends it on the
// 151st call, and one set to 0 on the next.
void wear_off(bool& on, int& timer, int rest) {
    if (!on || --timer >= 0) return;
    timer = rest;
    on = false;
}

void tick_blindness(Game& game) {
    GameState& state = game.state;
    if (!state.status.blind || state.map.onmap) return;
    wear_off(state.status.blind, state.status.blindtimer, blind_ticks);
    // Reached only if he was blind, so the usual darkness comes back once, on the tick the
    // blindness ends.
    if (state.status.blind) game["shade2"].show("blind");
    else show_darkness(game);
}

} // namespace

void poisoned_start(Game& game) {
    StatusEffects& status = game.state.status;
    if (status.cantpoison || wears(game, {armour::dragon, shroud})) return;
    status.poisonednow = true;
    // A drop of 50 or more leaves no time at all: tick_statuses lets the poison ache once and then
    // ends it.
    status.poisoncount = 50 - status.poisontimedrop;
    announce_status(game, Status::poisoned);
}

void burning_start(Game& game) {
    StatusEffects& status = game.state.status;
    if (status.cantburn || status.burning || wears(game, {armour::hearth, shroud})) return;
    if (game.state.clock.weather == Weather::rain) return;
    // Fire thaws him: wear_off takes the zero below 0 on the next tick and clears frozen.
    status.frozentimer = 0;
    status.burning = true;
    announce_status(game, Status::burning);
}

void frozen_start(Game& game) {
    StatusEffects& status = game.state.status;
    // Comes before the wards, so cold puts the fire out even if he cannot be frozen.
    status.burning = false;
    if (status.cantfreeze || status.frozen || wears(game, {armour::hearth, shroud})) return;
    status.frozen = true;
    status.frozentimer = freeze_ticks;
    game.play(Sound::swordfx);
    announce_status(game, Status::frozen);
}

void slowed_start(Game& game) {
    StatusEffects& status = game.state.status;
    if (status.cantslug || wears(game, {armour::balloonist, shroud})) return;
    status.slowed = true;
    status.slowedtimer = 30 * 15;
    game.play(Sound::errorfx);
    announce_status(game, Status::slowed);
}

void blind_start(Game& game) {
    StatusEffects& status = game.state.status;
    if (status.cantblind || wears(game, {shroud})) return;
    status.blind = true;
    status.blindtimer = blind_ticks;
    game.play(Sound::errorfx);
    announce_status(game, Status::blind);
}

void drunk_start(Game& game) {
    if (game.state.status.cantdrunk) return;
    game.state.status.drunk = true;
    game.play(Sound::errorfx);
    announce_status(game, Status::drunk);
}

void tick_statuses(Game& game) {
    StatusEffects& status = game.state.status;
    PlayerAction& action = game.state.action;
    tick_drink(game);

    if (status.poisonednow) ache(action, 1);
    if (!status.poisonednow || status.poisoncount <= 0) {
        status.poisoncount = 1;
        status.poisonednow = false;
    }
    if (status.burning) ache(action, 5);
    wear_off(status.frozen, status.frozentimer, freeze_ticks);
    wear_off(status.slowed, status.slowedtimer, 30 * 10);
    tick_blindness(game);
    if (action.healthlosttimer < 0) action.specialhit = true;
}

} // namespace vandrel
