// How a boss is struck, and how it dies.

#include "game/enemies/boss.hpp"

#include "game/play/combat.hpp"

namespace vandrel {
namespace {

constexpr int piercing_shot = 6;
constexpr int bursting_shot = 10;
constexpr int killall_ends_picture = 5;
constexpr int last_dying_picture = 90;

} // namespace

void Boss::hitzones() {
    for (const char* name : {"zone1", "zone2", "zone3", "zone4", "zone5", "zone6"}) {
        const Node& zone = node[name];
        hitspot_ = zone.position();
        hit_intake(zone, zone);
    }
}

// A boss is too thick for all but one of the piercing shots, and too soft for all but one of the bursting ones.
Shot Boss::shot_in(int slot) const {
    Shot shot = state.shots.proj[slot];
    const int kind = arena.proj[slot]->picture();
    shot.cut = kind == piercing_shot;
    shot.boom = kind == bursting_shot;
    return shot;
}

void Boss::createboom() {
    arena.fore.add("Explosion2", node.position() + hitspot_);
}

void Boss::enemyhit(Blow blow) {
    invincible = immune_ticks;
    // Every hit on a boss wears the weapon; a swing has already paid.
    if (!blow.swung) removehit(game);
    game.play(Sound::hit1);
    splats(game);
    health_ -= blow.power;
    spray(10, 1, node.position() + hitspot_ - Point{0, node.height() / 2});
    hitspark(node, hitspot_ + spark_lift);
    node["flinch"].play(2);
    if (blow.power != overwhelming) show_damage(node, hitspot_ + number_lift, blow.power);

    PlayState& play = state.play;
    play.bosshealth = health_;
    if (health_ > 0) {
        play.bossmaxhealth = kind_.health;
        play.bossname = kind_.bossname;
    } else {
        ++state.stats.bosses;
        play.killall = true;
    }
}

void Boss::dead() {
    const int picture = node.show("bossdead")["bossdead"].picture();
    if (picture == killall_ends_picture) state.play.killall = false;
    if (picture <= last_dying_picture) return;
    --state.play.totalmonsters;
    node.remove();
}

} // namespace vandrel
