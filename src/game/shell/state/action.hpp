#pragma once

#include "game/shell/state/direction.hpp"
#include "records/one_based.hpp"

namespace vandrel {

// The knight's poses. Each word is a label of his body's clip, or the number of a picture.
enum class Pose {
    none,
    left,
    right,
    up,
    down,
    faceleft,
    faceright,
    faceup,
    facedown,
    swimleft,
    swimright,
    swimup,
    swimdown,
    floatleft,
    floatright,
    floatup,
    floatdown,
    attackl,
    attackr,
    attacku,
    attackd,
    ridingleft,
    ridingright,
    ridingup,
    ridingdown,
    crashingleft,
    crashingright,
    crashingup,
    crashingdown,
    chargeleft,
    chargeright,
    charge1,
    charge2,
    charge3,
    empty,
    change,
    disappear,
    reappear,
    instore
};
constexpr const char* words(Pose) {
    return "0 left right up down faceleft faceright faceup facedown swimleft swimright swimup swimdown floatleft "
           "floatright floatup floatdown attackl attackr attacku attackd ridingleft ridingright ridingup ridingdown "
           "crashingleft crashingright crashingup crashingdown chargeleft chargeright charge1 charge2 charge3 empty "
           "change disappear reappear 4";
}

enum class Charging { none, start, going };
constexpr const char* words(Charging) {
    return "0 start going";
}

enum class ArmorGun { none, fireball2, bombs, pistol, buster, missile, banshee, spear, batarang, beer };
constexpr const char* words(ArmorGun) {
    return "0 fireball2 bombs pistol buster missile banshee spear batarang beer";
}

enum class BombIgnite { none, set, now };
constexpr const char* words(BombIgnite) {
    return "0 set now";
}

enum class BadWater { none, poison, molten, deep };
constexpr const char* words(BadWater) {
    return "0 1 2 3";
}

// Healing water works for one level of each outing.
enum class FairyWater { none, in_use, used };
constexpr const char* words(FairyWater) {
    return "0 using used";
}

enum class Launching { none, flying, landing };
constexpr const char* words(Launching) {
    return "0 1 2";
}

enum class FishCast { none, asked, casting, afloat, reel_asked, reeling };
constexpr const char* words(FishCast) {
    return "0 1 casting 2 3 4";
}

// What the knight is doing on this tick.
struct PlayerAction {
    Direction movinglr = Direction::off;
    Direction movingud = Direction::off;
    bool moving = false; // a finger steers
    Pose lastmove = Pose::none;
    int walkingdirx = 1; // -1 mirrors the swing's hit area

    bool attackpress = false;
    bool attacking = false;
    int attackrange = 1; // the weapon's reach, 1 to 3
    int attackpower = 0;
    int attackspecialpower = 0;
    bool actionmove = false; // for one tick at a swing's end: what stands in front of him reacts
    bool hitrefresh = false; // these two let a hit area live for one tick
    bool hitrefresh2 = false;

    int chargewait = 0; // ticks that attack has been held
    Charging chargingup = Charging::none;
    int chargecount = 0; // the aura's picture
    int chargelevel = 0;

    int weaponshooter = 0;      // the charge button's picture for a weapon that shoots; else 0
    int weaponshooterostra = 0; // what a shot costs
    bool weaponshooting = false;
    ArmorGun armorgun = ArmorGun::none;
    int specialtouse = 0;
    BombIgnite bombignite = BombIgnite::none;

    int invincible = 0; // ticks; he can be hurt only at 0 or less
    int hitpower = 0;   // the hit to apply
    int hitdirx = 0;    // its knock-back
    int hitdiry = 0;
    bool specialhit = false; // the statuses' damage is due
    int highestpain = 0;     // the largest of them
    int healthlosttimer = 30;

    double inwater = 1; // the speed's factor: 1 dry, 0.5 swimming, 0.6 floating
    double oldwater = 1;
    bool splashnow = false;
    int swimtimer = 0; // ticks between heals in healing water
    BadWater inbadwater = BadWater::none;
    FairyWater fairywater = FairyWater::none;
    bool floating = false; // balloons carry him
    bool touchingice = false;

    Launching launching = Launching::none;
    int launchingdirx = 0;
    int launchingdiry = 0;

    bool fishingrod = false;
    FishCast fishcastnow = FishCast::none;

    int incro = 0;      // ticks until a weapon next drains or heals
    int torchtimer = 0; // ticks until the torch burns one use
};

// One of the knight's shots: `proj1type` and its like.
struct Shot {
    int type = 0;
    double xspeed = 0;
    double yspeed = 0;
    int power = 0;
    int timer = 0;        // ticks of life left
    bool returns = false; // it turns back halfway
    bool cut = false;     // it goes on through what it hits
    bool boom = false;    // what it hits makes a blast
};

struct ProjectilePool {
    OneBased<Shot, 10> proj;
    int projtype = 1; // the kind and the direction of the last shot
    Direction projdirection = Direction::off;
    bool projspecial = false; // lightning or hammers: every swing shoots
};

} // namespace vandrel
