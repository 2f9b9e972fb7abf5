#pragma once

#include "game/shell/state/direction.hpp"
#include "records/one_based.hpp"

#include <string>

namespace vandrel {

// Why play holds still: the pause menu (or the river's end), a store or a large pop-up, a challenge's start, its
// pop-up, or the flute.
enum class Paused { none, menu, yes, hold, popup, flute };
constexpr const char* words(Paused) {
    return "0 1 yes hold popup flute";
}

// The exits arm once the knight has stood clear of them all.
enum class CanExit { none, armed, leaving, dead };
constexpr const char* words(CanExit) {
    return "0 1 2 dead";
}

// `chosen` is a map spot entered freely, `forced` a camp or a boss, `forced2` the alien ship or a random zone.
enum class EnteringArea { none, chosen, forced, forced2, backtomap, startinggame, startinggame2 };
constexpr const char* words(EnteringArea) {
    return "0 1 forced forced2 backtomap startinggame startinggame2";
}

enum class TrapSet { none, off, start };
constexpr const char* words(TrapSet) {
    return "0 off start";
}

enum class ShowTitle { none, show, skip };
constexpr const char* words(ShowTitle) {
    return "0 1 2";
}

enum class Riding { none, aboard, crashing, landing };
constexpr const char* words(Riding) {
    return "0 1 2 3";
}

// While `gliding`, `teleglide` counts the ticks that are left.
enum class TeleUse { none, disappear, gliding, reappear };
constexpr const char* words(TeleUse) {
    return "0 disappear gliding reappear";
}

enum class SwitchColor { none, red, blue, green };
constexpr const char* words(SwitchColor) {
    return "0 red blue green";
}

// The play fields that outlast a return to the title.
struct KeptPlay {
    bool ingame = false; // false from a level's entry until its set-up
    bool instore = false;
    int housespot = 0; // the house plot being visited, 1 to 4; 0 elsewhere
    double worldx = 0; // the world's last scroll step
    double worldy = 0;
    SwitchColor switchcolor = SwitchColor::none;
};

// The fields that start clean in every level.
struct Zone {
    OneBased<bool, 5> pad; // the number pads pressed in their turn
    int resetpads = 0;     // 0 a sequence is under way, 1 idle; counts down from 11 after a wrong pad
    bool padsunlocked = false;
    bool cancelnow = false; // a cancel pad was stepped on
    bool trapwall = false;  // the trap wall has closed
    int purplecoinsfound = 0;

    int totalmonsters = 0;
    bool monsterblockcreated = false; // the level has a monster gate
    bool zonesoundplayed = false;     // the reward for the last monster was given

    // What the build has placed so far.
    bool teleredset = false;
    bool teleblueset = false;
    bool telegreenset = false;
};

// The run state of the level and the scene.
struct PlayState : KeptPlay, Zone {
    bool unloadall = false; // every world object retires
    Paused gamepaused = Paused::none;
    bool killall = false; // a boss is dying, and takes its minions along
    CanExit canexit = CanExit::none;
    EnteringArea enteringarea = EnteringArea::none;
    bool othergame = false; // the river ride runs

    int bosshealth = 0;
    int bossmaxhealth = 0;
    std::string bossname = "BIG BLOB";

    int pausespeed = 0;     // the pause slide's next step in points
    int pausespeedbase = 7; // its slowest step, and what it loses each tick
    int pausesaved = 1;     // the pause menu's page
    double checklisty = 0;

    bool redkey = false;
    bool bluekey = false;
    bool greenkey = false;

    int conspeed = 10; // a conveyor's push in points a tick
    TrapSet trapset = TrapSet::none;
    ShowTitle showtitle = ShowTitle::none;
    bool lowlifeview = false;
    int firecount = 0;     // the lit torches near the knight
    bool portaled = false; // he came through a portal
    int gnitfound = 0;

    Direction minecartmoving = Direction::off;
    Riding riding = Riding::none;
    int killcarts = 0; // counts down from 3: carts retire, and at 1 a new one is made

    TeleUse teleuse = TeleUse::none;
    int teleglide = 0;
    int telepause = 0;    // ticks before a teleporter works again
    double telemovex = 0; // the glide's step
    double telemovey = 0;
    int telespeed = 15; // the glide's length in ticks

    double hitx = 0; // a dying walker's knock-back, for its launched body
    double hity = 0;

    bool paused() const { return gamepaused != Paused::none; }
};

} // namespace vandrel
