// A walker's set-up, and its ticks asleep and awake.

#include "game/enemies/walker.hpp"

namespace vandrel {
namespace {

constexpr int night_power = 1;
constexpr int night_health = 3;
constexpr int first_shot_spread = 50;

} // namespace

void Walker::tick() {
    if (state.play.unloadall) return node.remove();
    switch (stage_) {
    case Stage::create: stage_ = Stage::set_up; break;
    case Stage::set_up: set_up(); break;
    case Stage::idle: screentest(); break;
    case Stage::active: run(); break;
    case Stage::struck_down:
    case Stage::dying: dead(); break;
    case Stage::reviving: revive(); break;
    }
}

void Walker::checkenemytype() {
    type_ = walker_type(node.picture());
    // A doused type starts with 1 in the rain; at night the bonus still comes on top, making 4.
    health = type_.doused && state.clock.weather == Weather::rain ? 1 : type_.health(game.random);
    bonuspoints = type_.bonus_seconds * ticks_per_second;
    basescore = type_.basescore;
    if (state.clock.night()) {
        // Changes this walker's own copy, and only at set-up: a night that falls later adds
        // nothing.
        type_.power += night_power;
        health += night_health;
    }
    if (type_.shot != WalkerShot::none) {
        shoottimer_.left = type_.shoottimer(game.random);
        shoottimer_.left -= game.random.whole(first_shot_spread);
    }
}

void Walker::set_up() {
    checkenemytype();
    // A body thrown by `launch_body` starts here: it takes over the slide left in the shared state
    // and goes straight to dying, so `fall` and its kill count are not run again. The type must be
    // loaded first, since dying reads it.
    if (body().picture() == launched_picture) {
        hit_ = {state.play.hitx, state.play.hity};
        stage_ = Stage::dying;
        return;
    }
    maxhealth = health;
    node.visible = false;

    // One that will never wake must not keep the monster gates shut.
    const bool no_challenge = state.orders.challengemode == ChallengeMode::none;
    if (health <= 0 || (no_challenge && node.touches(arena.ground["challengeenemies"]))) return vanish();
    if (node.touches(arena.ground["traps"])) trapmode_ = Trap::waiting;
    stage_ = Stage::idle;
    screentest();
}

void Walker::screentest() {
    if (state.play.killall) return vanish();
    if (trapmode_ == Trap::waiting) {
        // The trap only arms it; it still has to touch the screen on a later tick to wake, and
        // `act` then makes the spark once.
        if (state.play.trapset == TrapSet::start) trapmode_ = Trap::appear;
    } else if (arena.screen.touches(node)) {
        node.visible = true;
        stage_ = Stage::active;
    }
}

void Walker::run() {
    freeze();
    if (!state.play.paused()) act();
    // Repeated on each tick of the spell, which puts the health back to 1. A walker just struck
    // down is left out, or it would regain health as it falls.
    if (state.powers.ghostspell > 0 && stage_ != Stage::struck_down) become_ghost();
}

void Walker::act() {
    if (bonuspoints > 0) --bonuspoints;
    if (std::exchange(trapmode_, Trap::none) == Trap::appear) spark();
    shoot();
    update_bar();
    if (ghosted_) node["bar"].alpha = 0;

    const Point before_step = current = on_screen();
    walk();
    if (invincible > 0) --invincible;
    if (state.play.killall) {
        // Empties the health and sends it through the usual blow, so that it dies by the same path
        // as in a fight.
        health = 0;
        enemyhit({0});
    }
    knock_back(before_step);
    hit_intake(node, node);
    if (touch_hurt(node, type_.power)) start_touch_status(game, type_.touch);
    // The stage is tested so that leaving the view cannot turn a struck down walker back to idle.
    if (stage_ == Stage::active && !arena.screen.touches(node)) stage_ = Stage::idle;
}

void Walker::freeze() {
    const bool frozen = state.powers.stopwatch > 0;
    // Worked out afresh on each tick from the type, so the gains from blows outlast a stopwatch.
    speed_ = frozen ? 0 : type_.speed;
    Node& pose = body()["pose"];
    if (frozen) pose.stop();
    else pose.play();
}

void Walker::become_ghost() {
    node.show("ghost");
    ghosted_ = true;
    type_ = ghost_of(type_);
    health = 1;
}

} // namespace vandrel
