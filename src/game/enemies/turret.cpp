/*
 * Drives a fixed enemy that fires on a timer while it is in view. The table decides how it fires:
 * kinds with a chance of fast missiles launch them, the others open a mouth and lob bombs. The
 * picture picks the table row at each use, so it must stay between 1 and 5. The last blow only
 * sets the stage; the tick after it counts the kill, makes the drops and removes the turret.
 */
#include "game/enemies/turret.hpp"

#include "game/play/combat.hpp"
#include "records/number.hpp"

#include <cmath>

namespace vandrel {
namespace {

constexpr OneBased<TurretKind, 5> kinds{{{
    {.health = {5, 5}, .firefreq = 150, .bloodtype = 1, .basescore = 500, .maxdrops = 1},
    {.health = {15, 5}, .firefreq = 50, .bloodtype = 10, .basescore = 600, .maxdrops = 1},
    {.health = {25, 5}, .firefreq = 150, .bloodtype = 10, .basescore = 700, .maxdrops = 2},
    {.health = {15, 5}, .firefreq = 100, .bloodtype = 13, .basescore = 700, .maxdrops = 2, .fast_missiles = 0.25},
    {.health = {25, 5}, .firefreq = 50, .bloodtype = 13, .basescore = 1000, .maxdrops = 2, .fast_missiles = 1},
}}};

constexpr int firestyle = 3;
constexpr int mouth_ticks = 15;
constexpr Point middle{32, 32};
constexpr Point foot{32, 64};

// Where a missile starts, by the picture of its `dir`: right, left, up, down.
constexpr OneBased<Point, 4> muzzles{{{{64, 0}, {-64, 0}, {0, -32}, {0, 32}}}};

} // namespace

const TurretKind* turret_kind(int kind) {
    return kinds.has(kind) ? &kinds[kind] : nullptr;
}

void Turret::tick() {
    if (state.play.unloadall) return node.remove();
    switch (stage_) {
    case Stage::create: stage_ = Stage::set_up; break;
    case Stage::set_up: set_up(); break;
    case Stage::idle: screentest(); break;
    case Stage::active: run(); break;
    case Stage::dying: dead(); break;
    }
}

void Turret::set_up() {
    const TurretKind& kind = kinds[node.picture()];
    maxhealth = health = kind.health(game.random);
    bonuspoints = 20 * ticks_per_second;
    basescore = kind.basescore;
    // Neighbours must not fire in step.
    shoottimer_.left -= game.random.whole(50);
    // The three draws together leave the first wait anywhere between 0 and 200, around the
    // starting 100.
    shoottimer_.left += game.random.whole(100);
    shoottimer_.left -= game.random.whole(50);
    stage_ = Stage::idle;
    screentest();
}

void Turret::screentest() {
    current = on_screen();
    if (arena.screen.bounds().contains(current)) stage_ = Stage::active;
}

void Turret::run() {
    if (state.play.paused()) return;
    // Set before the blows are taken, so that dying can replace idle in the same tick.
    if (!arena.screen.bounds().contains(current)) stage_ = Stage::idle;
    if (kinds[node.picture()].launcher()) run_launcher();
    else run_mouth();
    update_bar();
    current = on_screen();
    if (invincible > 0) --invincible;
    hit_intake(node, node);
}

void Turret::run_mouth() {
    Node& body = node["flinch.enemy"];
    // Each mouth kind owns two pictures, firing then resting: kind 1 uses 1 and 2, kind 3 uses 5
    // and 6.
    const int resting = node.picture() * 2;
    // Only the moment of reaching 1 matters, so the counter may run on below zero. Set to 15 by a
    // shot, it shuts the mouth 14 ticks later.
    if (--mouthtimer_ == 1) body.show(resting);
    if (!shoottimer_.run(game.random, kinds[node.picture()].firefreq)) return;

    mouthtimer_ = mouth_ticks;
    body.show(resting - 1);
    game.play(Sound::fireballtossed);
    lob_bomb(arena.fore, node.position() + foot, firestyle);
}

void Turret::run_launcher() {
    const TurretKind& kind = kinds[node.picture()];
    // The warning animation starts at 30 left, 31 ticks before the shot, since the timer fires on
    // going below zero.
    if (shoottimer_.run(game.random, kind.firefreq)) firemissile(game.random.chance(kind.fast_missiles) ? 2 : 1);
    else if (shoottimer_.left == ShootTimer::warning) node["flinch.enemy"].play(2);
}

void Turret::firemissile(int kind) {
    const Point way = to_knight();
    // The longer axis wins and a tie goes to the vertical: (100, -40) gives 1, right, and (-20,
    // -50) gives 3, up. `muzzles` and the missile's own headings share this numbering.
    const int dir = std::abs(way.x) > std::abs(way.y) ? (way.x > 0 ? 1 : 2) : (way.y < 0 ? 3 : 4);
    game.play(Sound::missileblast);
    Node& missile = arena.ground.add("Enemy41", kind, node.position() + muzzles[dir]);
    missile.alpha = 0;
    missile["dir"].show(dir);
}

void Turret::enemyhit(Blow blow) {
    wound(blow.power, "flinch");
    splatter(health > 0 ? 10 : 20);
    const Point above = node.position() + Point{middle.x, 0} + number_lift;
    if (!award_points(above, 1)) show_damage(arena.fore, above, blow.power);
    if (health <= 0) stage_ = Stage::dying;
}

void Turret::createboom() {
    arena.fore.add("Explosion2", node.position() + middle);
}

void Turret::dead() {
    const TurretKind& kind = kinds[node.picture()];
    if (kind.launcher()) createboom();
    ++state.stats.kills;
    splats(game);
    game.play(Sound::enemydead);
    splatter(40);
    createdrops(kind.maxdrops, DropKind::tier1);
    vanish();
}

void Turret::splatter(int count) {
    const double height = node["centerspot"].y;
    const int bloodtype = kinds[node.picture()].bloodtype;
    // A centre spot at y -40 starts the particles 40 above the node's point and gives them 40 of
    // extra height to fall.
    blood(count, bloodtype, node.position() + Point{middle.x, height}, round_to_int(std::abs(height)));
    hitspark(arena.ground, node.position() + Point{middle.x, node.height() / 3}, false);
}

} // namespace vandrel
