/*
 * Flies a launched missile in a straight line and ends it on a wall, the knight or a blow. The
 * first tick sets it up and, unless paused, flies it at once; a crash sets the dying stage, and
 * the next tick throws the particles and removes the node.
 */
#include "game/enemies/missile.hpp"

namespace vandrel {
namespace {

struct MissileKind {
    double speed;
    int power;
    int bloodtype;
};

constexpr OneBased<MissileKind, 2> kinds{{{
    {.speed = 10, .power = 10, .bloodtype = 13},
    {.speed = 15, .power = 15, .bloodtype = 1},
}}};

// By the picture of `dir`.
constexpr OneBased<Point, 4> headings{{{{1, 0}, {-1, 0}, {0, -1}, {0, 1}}}};

// Long enough to get clear of the launcher, which is a wall.
constexpr int launch_ticks = 5;
constexpr Point middle{32, 32};

} // namespace

Missile::Missile(Node& node, Game& game) : Enemy(node, game) {
    // Each unpaused tick takes one off before the tests, so walls begin to count on the fifth.
    invincible = launch_ticks;
}

void Missile::tick() {
    if (state.play.unloadall) return node.remove();
    if (stage_ == Stage::dying) return dead();
    if (stage_ == Stage::launched) set_up();
    if (!state.play.paused()) run();
}

void Missile::set_up() {
    stage_ = Stage::flying;
    // `Turret::firemissile` adds it with alpha 0, which hides it until its heading is shown here.
    node.alpha = 1;
    hitspark(arena.ground, node.position() + middle);
    node["enemy"].show(node["dir"].picture());
}

void Missile::run() {
    const MissileKind& kind = kinds[node.picture()];
    // The stopwatch stops the flight alone: a halted missile can still be struck or hurt the
    // knight.
    if (state.powers.stopwatch <= 0) node.move_to(node.position() + headings[node["dir"].picture()] * kind.speed);
    if (invincible > 0) --invincible;
    current = on_screen();
    hit_intake(node, node);
    if (invincible == 0 && arena.in_wall(current + middle)) enemycrash();
    if (touch_hurt(node, kind.power)) enemycrash();
}

void Missile::enemyhit(Blow blow) {
    enemycrash();
    show_damage(arena.fore, node.position() + number_lift, blow.power);
}

void Missile::enemycrash() {
    game.play(Sound::hit1);
    hitspark(arena.ground, node.position() + middle);
    createboom();
    // Removal waits for the next tick because `run` goes on using the node after a crash.
    stage_ = Stage::dying;
}

// Its burst is only for show.
void Missile::createboom() {
    arena.fore.add("Explosion3", node.position() + Point{32, 40});
}

void Missile::dead() {
    game.play(Sound::enemydead);
    blood(30, kinds[node.picture()].bloodtype, node.position() + Point{32, 60});
    node.remove();
}

} // namespace vandrel
