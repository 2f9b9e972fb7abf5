/*
 * Puts up a level's controls and takes them down again. With keys, `keyUpdate` steers, settles
 * `attackpress` and reads the action keys; with touch, `movingfollow` steers by the disc and the
 * attack button sets `attackpress` itself. The screen buttons and the action keys call the same
 * operations, but the keys add tests of their own, such as grip, before they do.
 */
#include "game/play/controls.hpp"

#include "game/level/pause_slide.hpp"
#include "game/play/buttons.hpp"
#include "game/play/shots.hpp"
#include "game/play/specials.hpp"
#include "game/play/steering.hpp"

namespace vandrel {
namespace {

constexpr std::pair<const char*, Operation> buttons[] = {
    {"foodbutton", eatfoodfunc}, {"specialbutton", usingspecial}, {"chargebutton", usechargegroup}};

bool has_grip(const GameState& state) {
    return !state.action.touchingice && !state.status.frozen;
}

bool may_attack(const GameState& state) {
    return state.stats.weaponnumber != 0 && has_grip(state) && state.action.inwater == 1;
}

// Each acts once, and none acts again until all four are up.
void read_action_keys(Game& game) {
    GameState& state = game.state;
    KeyState& keys = state.keys;
    if (!keys.Fkey && !keys.Dkey && !keys.Rkey && !keys.Shiftkey) keys.bulkkeydown = false;
    if (keys.bulkkeydown) return;

    // The latch goes up just for an action that is carried out, so D held on ice can still act
    // once he has his grip back. Two keys that go down in the same tick can both act.
    const auto act = [&](bool wanted, Operation action) {
        if (!wanted) return;
        keys.bulkkeydown = true;
        action(game);
    };
    act(keys.Fkey, eatfoodfunc);
    act(keys.Dkey && has_grip(state), usingspecial);
    act(keys.Rkey && has_grip(state) && !state.status.poisonednow, usechargegroup);
    act(keys.Shiftkey, pausenow);
}

void keyUpdate(Game& game) {
    GameState& state = game.state;
    PlayerAction& action = state.action;
    if (state.play.paused()) return;
    if (has_grip(state)) steer(state, key_steering(state.keys));

    // A shot or a cast raises `attackpress` without the space bar. Clearing it here before the
    // swing is made would lose the swing that is owed.
    const bool swing_owed = action.fishcastnow == FishCast::asked || action.weaponshooting;
    if (state.keys.spaceBar && may_attack(state)) action.attackpress = true;
    else if (!swing_owed) action.attackpress = false;
    read_action_keys(game);
}

void movingfollow(Game& game) {
    if (has_grip(game.state)) steer(game.state, disc_steering(game));
}

void add_touch_controls(Game& game) {
    GameState& state = game.state;
    listen_to_disc(game);
    game.attach(movingfollow, Phase::controls);
    // The `|=` keeps a swing that is already owed when the press itself is not allowed.
    game["attackbutton"]
        .on_press([&state](const Pointer&) { state.action.attackpress |= may_attack(state); })
        .on_release([&state](const Pointer&) { state.action.attackpress = false; });
}

} // namespace

void addallcontrols(Game& game) {
    game.attach(projmoving, Phase::controls);
    // With a joystick, neither the buttons nor the keys are wired here, but the shots still fly
    // because `projmoving` is attached first.
    if (game.state.platform.joystick) return;

    for (const auto& [name, action] : buttons) game[name].on_click([&game, act = action] { act(game); });
    if (!uses_keys(game.state)) return add_touch_controls(game);
    game["controldisc"].visible = !game.state.platform.oncomputer;
    listen_to_keys(game);
    game.attach(keyUpdate, Phase::controls);
}

void removeallcontrols(Game& game) {
    // Which scheme was put up is not remembered, so the loops of both are detached.
    for (const Operation loop : {projmoving, keyUpdate, movingfollow}) game.detach(loop);
    for (const auto& [name, action] : buttons) game[name].on_click({});
    game["attackbutton"].on_press({}).on_release({});
    game.state.action.attackpress = false; // its release would no longer be heard
    ignore_keys(game);
    ignore_disc(game);
}

} // namespace vandrel
