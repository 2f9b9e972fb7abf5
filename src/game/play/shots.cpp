#include "game/play/shots.hpp"

#include "game/play/poses.hpp"
#include "game/play/scroll.hpp"
#include "game/play/specials.hpp"

#include <cmath>
#include <numbers>

namespace vandrel {
namespace {

struct ShotKind {
    double speed = 0;
    int power = 0;
    std::optional<Sound> sound = std::nullopt;
    int life = 90;
    bool cut = false;
    bool boom = false;
    bool returns = false;
    bool upright = false;
};

constexpr int lightning = 2;
constexpr int hammer = 7;
constexpr int shell = 11;

constexpr OneBased<ShotKind, 20> kinds{{{
    {}, // nothing has been fired yet
    {.speed = 20, .power = 5, .sound = Sound::lightningblast},
    {.speed = 16, .power = 4, .sound = Sound::arrowshot},
    {.speed = 25, .power = 7, .sound = Sound::arrowshot},
    {.speed = 25, .power = 20, .sound = Sound::arrowshot},
    {.speed = 13, .power = 2, .sound = Sound::throwblade, .cut = true},
    {.speed = 15, .power = 20, .sound = Sound::swish1, .upright = true},
    {.speed = 15, .power = 3, .sound = Sound::fireballfx},
    {.speed = 13, .power = 3},
    {.speed = 14, .power = 10, .sound = Sound::swish1, .boom = true},
    {.speed = 17, .power = 10, .sound = Sound::swish1, .life = 300, .cut = true, .upright = true},
    {.speed = 17, .power = 5, .sound = Sound::swish1},
    {.speed = 17, .power = 5, .sound = Sound::fireballshot},
    {.speed = 25, .power = 10, .sound = Sound::gunshot},
    {.speed = 25, .power = 3, .sound = Sound::laser},
    {.speed = 15, .power = 30, .sound = Sound::missileblast, .boom = true},
    {.speed = 14, .power = 1, .sound = Sound::swish1},
    {.speed = 14, .power = 2, .sound = Sound::swish1, .life = 50, .cut = true, .returns = true},
    {.speed = 20, .power = 15, .sound = Sound::throwblade},
    {.speed = 14, .power = 3, .sound = Sound::swish1, .cut = true},
}}};

int kind_to_fire(const GameState& state) {
    if (state.powers.lightningpower) return lightning;
    if (state.powers.hammerpower) return hammer;
    switch (state.stats.weaponnumber) {
    case 5: return 8;
    case 6: return 9;
    case 15:
    case 21: return lightning;
    }
    switch (state.action.armorgun) {
    case ArmorGun::fireball2: return 13;
    case ArmorGun::pistol: return 14;
    case ArmorGun::buster: return 15;
    case ArmorGun::missile: return 16;
    case ArmorGun::beer: return 17;
    case ArmorGun::banshee: return 18;
    case ArmorGun::spear: return 19;
    case ArmorGun::batarang: return 20;
    default: return state.shots.projtype;
    }
}

void turn_back(Shot& shot) {
    shot.xspeed = -shot.xspeed;
    shot.yspeed = -shot.yspeed;
}

void launch(Game& game, int slot) {
    ProjectilePool& pool = game.state.shots;
    const ShotKind& kind = kinds[pool.projtype];
    const Point step = unit_step(pool.projdirection);
    pool.proj[slot] = {.type = pool.projtype,
                       .xspeed = step.x * kind.speed,
                       .yspeed = step.y * kind.speed,
                       .power = kind.power,
                       .timer = kind.life,
                       .returns = kind.returns,
                       .cut = kind.cut,
                       .boom = kind.boom};

    Node& clip = shot_clip(game, slot).show(pool.projtype);
    clip.move_to(knight_in_world(game) + Point{0, -20} + step * 20);
    clip.rotation = kind.upright ? 0 : std::atan2(step.y, step.x) * 180 / std::numbers::pi;
    if (kind.sound) game.play(*kind.sound);
}

void fly(Game& game, Shot& shot, Node& clip) {
    if (game["ground.walls"].hits(clip.to_screen())) {
        if (shot.type != shell) return park_shot(clip);
        game.play(Sound::pop);
        turn_back(shot);
    }
    if (shot.timer <= 0) return park_shot(clip);
    clip.move_to(clip.position() + Point{shot.xspeed, shot.yspeed});
    if (shot.returns && shot.timer == 25) turn_back(shot);
}

} // namespace

Node& shot_clip(const Game& game, int slot) {
    static constexpr OneBased<std::string_view, 10> names{
        {"proj1", "proj2", "proj3", "proj4", "proj5", "proj6", "proj7", "proj8", "proj9", "proj10"}};
    return game["ground"][names[slot]];
}

bool shot_parked(const Node& shot) {
    return shot.x < -9999;
}

void park_shot(Node& shot) {
    shot.x = -10000;
}

void projshoot(Game& game) {
    ProjectilePool& pool = game.state.shots;
    // Swimming, riding or charging, he shoots the way he shot last.
    if (const Direction aim = aim_of(game.state.action.lastmove); aim != Direction::off) pool.projdirection = aim;
    for (int slot = 1; slot <= pool.proj.size(); ++slot) {
        if (shot_parked(shot_clip(game, slot))) return launch(game, slot);
    }
}

void shootprojspecial(Game& game) {
    game.state.shots.projtype = kind_to_fire(game.state);
    if (game.state.action.armorgun == ArmorGun::bombs) dropbomb(game);
    else projshoot(game);
}

void projmoving(Game& game) {
    auto& shots = game.state.shots.proj;
    for (int slot = 1; slot <= shots.size(); ++slot) {
        --shots[slot].timer;
        if (Node& clip = shot_clip(game, slot); !shot_parked(clip)) fly(game, shots[slot], clip);
    }
}

} // namespace vandrel
