/*
 * Runs a flying bomber as a small state machine: it waits off screen, wakes when its place enters
 * the view, then flies legs drawn by `GridLeg` while lobbing bombs. An active tick first judges
 * the view by the `current` stored earlier, then refreshes it before aiming and before the
 * knight's blows are taken. A deadly blow only sets the stage, and the tick after that does the
 * dying.
 */
#include "game/enemies/flier.hpp"

#include "game/play/scroll.hpp"

namespace vandrel {
namespace {

constexpr OneBased<FlierKind, 3> kinds{{{
    {.health = {3, 1}, .speed = 2, .smarts = 0.5, .bombs = {100, 1}, .bloodtype = 1},
    {.health = {1, 0}, .speed = 2, .smarts = 0.5, .bombs = {200, 2}, .bloodtype = 10},
    {.health = {5, 0}, .speed = 3, .smarts = 0.7, .bombs = {150, 2}, .bloodtype = 10},
}}};

constexpr int water_drops = 5;

} // namespace

const FlierKind* flier_kind(int kind) {
    return kinds.has(kind) ? &kinds[kind] : nullptr;
}

void Flier::tick() {
    if (state.play.unloadall) return node.remove();
    switch (stage_) {
    case Stage::create: stage_ = Stage::set_up; break;
    case Stage::set_up: set_up(); break;
    case Stage::idle: screentest(); break;
    case Stage::active: run(); break;
    case Stage::dying: dead(); break;
    }
}

void Flier::set_up() {
    const FlierKind& kind = kinds[node.picture()];
    maxhealth = health = kind.health(game.random);
    speed_ = kind.speed;
    smarts_ = kind.smarts;
    bombs_ = kind.bombs;
    bloodtype = kind.bloodtype;
    bonuspoints = basescore = 100;
    stage_ = Stage::idle;
    screentest();
}

void Flier::screentest() {
    current = on_screen();
    if (arena.screen.bounds().contains(current)) stage_ = Stage::active;
}

void Flier::run() {
    // Set first, so that a deadly blow further down can still replace idle with dying; unless
    // paused, the rest of the tick runs either way.
    if (!arena.screen.bounds().contains(current)) stage_ = Stage::idle;
    if (state.play.paused()) return;

    lob_bombs(bombs_);
    update_bar();
    current = on_screen();
    if (leg_.movedistance > 0) {
        node.move_to(node.position() + unit_step(leg_.moving) * speed_);
        node["enemy.enemy"].show(static_cast<int>(leg_.moving));
        leg_.movedistance -= speed_;
    }
    // No sides are passed, so all four count as open and walls never turn it.
    if (leg_.movedistance <= 0) leg_.areascan(game.random, smarts_, to_knight());
    if (invincible > 0) --invincible;
    hit_intake(node, node);
}

void Flier::enemyhit(Blow blow) {
    smarts_ += 0.1;
    speed_ += 0.2;
    // Ends the leg, so the next tick draws a new one with the raised `smarts_`: 0.5 becomes 0.7
    // after two blows.
    leg_.movedistance = 0;
    take_hit(blow.power, "enemy");
    if (health > 0) return;
    node["enemy.enemy"].show("dead");
    stage_ = Stage::dying;
}

void Flier::dead() {
    if (arena.water.hits(on_screen())) {
        node["centerspot"].y = 0;
        bloodtype = water_drops;
        bleed(40);
        game.play(Sound::watersplash);
    } else {
        bleed(30);
    }
    drop_dead();
}

} // namespace vandrel
