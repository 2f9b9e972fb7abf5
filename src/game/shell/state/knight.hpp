#pragma once

#include "records/one_based.hpp"

namespace vandrel {

inline constexpr int full_stamina = 30 * 60 * 60 * 3; // three hours

struct PlayerStats {
    int maxhealth = 100;
    int health = maxhealth;
    int maxostrapoints = 100;
    int ostrapoints = maxostrapoints; // the power meter
    int stamina = full_stamina;

    int gnit = 0;
    int tokens = 0;
    int badges = 0;
    int kills = 0;
    int bosses = 0;

    int weaponnumber = 2;
    int currentweaponnumber = 0; // the weapon whose values were last applied
    int currentarmor = 1;
    int currentspeed = 4;
    int weaponpower = 0;
    int armorpower = 0;
    double weaponboost = 0; // added speed
    double armorboost = 0;
    double armordefense = 0; // the share of a hit that the armour takes

    double weaponluck = 0;
    double armorluck = 0;
    double diamondluck = 0;
    double greengemluck = 0;
    double addedluck = 0; // all luck together, added to drop chances
    int fairystones = 0;

    int eattacos = 0;
    int eatwaffles = 0;
    int eatbeer = 0;
    int eatburgers = 0;
    int eatpops = 0;

    OneBased<int, 10> quarry = OneBased<int, 10>::filled(30); // the hits left in each quarry's rock
    OneBased<bool, 5> house;                                  // the plots owned
    int duckstraded = 0;
    int ducksfound = 0;
    int playerlevel = 1; // only travels in the progress record
};

enum class PowerUpWeapon { none, starting, running };
constexpr const char* words(PowerUpWeapon) {
    return "0 1 2";
}

// The timed powers. Every timer counts the ticks that are left.
struct PowerTimers {
    PowerUpWeapon powerupweapon = PowerUpWeapon::none;
    int powerupweaponnumber = 0;
    int powerupweapontimer = 0;

    bool mushroompower = false;
    int mushroompowertimer = 0;
    bool mushroomluck = false;
    int mushroomlucktimer = 0;
    bool mushroomostra = false; // nothing costs power
    int mushroomostratimer = 0;
    bool runningpower = false;
    int runningpowertimer = 0;
    bool lightningpower = false;
    int lightningpowertimer = 0;
    bool hammerpower = false;
    int hammerpowertimer = 0;
    bool leafpower = false;
    int leafpowertimer = 0;
    int leafpowerpulse = 0;

    int puzzleblocks = 0; // ticks until the next block falls
    int puzzleblockstimer = 0;
    int powblocktimer = 0;
    int barrelpower = 0; // barrels left
    int barreltimer = 0; // ticks until the next
    int ghostspell = 0;
    int stopwatch = 0; // enemies stand still while it is above 0
    int extraballoons = 0;
    bool usedflute = false;

    int addedhealth = 0; // the gains of the food just eaten
    int addedostra = 0;

    int challengemulti = 1;
    int challengemultitimer = 0;

    int partytime = 0;
    int partyicon = 0; // the party food's item id
    int partyburger = 0;
    int partytaco = 0;
    int partypizza = 0;
    int partymargarita = 0;
    int partyicecream = 0;
    int partywaffles = 0;
    int partybeer = 0;
    int partynachos = 0;
    int partypancakes = 0;
};

enum class Status { none, poisoned, burning, frozen, slowed, blind, drunk };
constexpr const char* words(Status) {
    return "0 poisoned burning frozen slowed blind drunk";
}

struct StatusEffects {
    bool poisonednow = false;
    bool burning = false;
    bool frozen = false;
    bool slowed = false;
    bool blind = false;
    bool drunk = false;
    Status statuschange = Status::none; // the one that started last, for its pop-up

    int poisoncount = 1;    // the poison's hits left
    int poisontimedrop = 0; // what the bag's cures take off them
    int frozentimer = 30 * 5;
    int slowedtimer = 30 * 10;
    int blindtimer = 30 * 10;
    int bac = 0; // the drink level: drunk above 2500
    int baccount = 0;

    // What the gear protects against.
    bool cantburn = false;
    bool cantpoison = false;
    bool cantfreeze = false;
    bool cantblind = false;
    bool cantslug = false;
    bool cantdrunk = false;
    bool cantbats = false;
    bool cantexplode = false;
    bool cantelectro = false;
    int nightvision = 0; // 1 a wider light, 2 full light with a green tint
};

} // namespace vandrel
