/*
 * Works out what the knight's weapon and armour do for him, and how he looks in them.
 * `weaponandarmorscan` finds the weapon's row by number and the armour's by position, then writes
 * the results into the stats, action and status that other code reads, such as the shot cost in
 * `usechargegroup`. `dress_knight` reads back the range that the scan stored, so the scan has to
 * run first for a new weapon's reach to show.
 */
#include "game/play/gear.hpp"

#include <algorithm>

namespace vandrel {
namespace {

// Each ward is one bit, so sets of them join with `|`. A new ward needs the next power of two and
// a line in `set_wards`.
enum Ward : unsigned {
    burn = 1,
    poison = 2,
    freeze = 4,
    blind = 8,
    slug = 16,
    drunk = 32,
    bats = 64,
    explode = 128,
    electro = 256
};

// The defaults stand for a plain weapon with range 1, no shot and no wards, so a row names just
// what differs.
struct Weapon {
    int number = 0;
    int power = 0;
    int range = 1;
    double boost = 0;
    double luck = 0;
    int shooter = 0; // the charge button's picture
    int cost = 0;    // of a shot
    unsigned wards = 0;
    bool rod = false;
};

// Rows are found by `number`, so gaps and order do not matter. No row has number 0, which is what
// sends bare hands to the fallback in `weapon_in_use`.
constexpr Weapon weapons[] = {
    {.number = 1, .power = 1},
    {.number = 2, .power = 3},
    {.number = 3, .power = 5},
    {.number = 4, .power = 8},
    {.number = 5, .power = 3, .shooter = 25, .cost = 2, .wards = freeze},
    {.number = 6, .power = 3, .shooter = 26, .cost = 2, .wards = burn},
    {.number = 7, .power = 9},
    {.number = 8, .power = 7},
    {.number = 9, .power = 4},
    {.number = 10, .power = 15, .wards = blind},
    {.number = 11, .power = 4, .wards = poison},
    {.number = 12, .power = 1},
    {.number = 13, .power = 7, .wards = poison},
    {.number = 14, .power = 7},
    {.number = 15, .power = 4, .shooter = 27, .cost = 3, .wards = slug},
    {.number = 18, .power = 3, .range = 2, .boost = 1, .luck = 0.1},
    {.number = 20, .power = 4, .range = 3},
    {.number = 21, .power = 9, .shooter = 27, .cost = 2, .wards = slug},
    {.number = 24, .power = 3},
    {.number = 35, .power = 0, .rod = true},
    {.number = 36, .power = 3, .rod = true},
    {.number = 37, .power = 3, .rod = true},
};

struct Armour {
    double defense = 0;
    double boost = 0;
    double luck = 0;
    int power = 0;
    ArmorGun gun = ArmorGun::none;
    unsigned wards = 0;
    int nightvision = 0;
};

// Here the position is the armour's number, counted from 1, so a row put in the middle would
// renumber those after it.
constexpr OneBased<Armour, 21> armours{{{
    {},
    {.defense = 0.2},
    {.defense = 0.3, .boost = -1},
    {.defense = 0.1, .boost = 1, .gun = ArmorGun::fireball2, .wards = poison},
    {.defense = 0.3, .gun = ArmorGun::bombs, .wards = explode},
    {.defense = 0.2, .boost = 1},
    {.defense = 0.15, .boost = 1, .wards = electro},
    {.defense = 0.25, .wards = burn},
    {.defense = 0.5, .wards = poison},
    {.defense = -0.2, .boost = 1, .luck = 0.3, .gun = ArmorGun::pistol},
    {.defense = 0.4, .boost = 1, .gun = ArmorGun::buster, .wards = electro, .nightvision = 1},
    {.defense = 0.3, .wards = burn | poison},
    {.defense = 0.5,
     .boost = 2,
     .gun = ArmorGun::missile,
     .wards = freeze | burn | poison | blind | electro,
     .nightvision = 2},
    {.defense = 0.3, .wards = burn | poison},
    {.defense = 0.2, .gun = ArmorGun::fireball2, .wards = poison},
    {.defense = 0.2, .boost = 1, .gun = ArmorGun::banshee, .wards = freeze | burn | poison | slug | blind},
    {.defense = 0.3, .luck = 0.2, .gun = ArmorGun::spear, .nightvision = 2},
    {.defense = -0.2, .boost = 2},
    {.defense = 0.2, .boost = 1, .gun = ArmorGun::batarang, .wards = bats, .nightvision = 1},
    {.defense = 0.2, .power = 2, .gun = ArmorGun::beer, .wards = drunk},
    {.defense = -0.1, .boost = 2, .luck = 0.2, .power = 1, .gun = ArmorGun::pistol, .nightvision = 1},
}}};

// In a cart he has no hand free, and bare hands keep the last weapon's power.
Weapon weapon_in_use(const GameState& state) {
    // Power and rod are read from the state and written back unchanged by the scan, so they
    // outlast the ride. Range, boost, luck, shot and wards fall to their defaults.
    if (state.play.riding != Riding::none) return {.power = state.stats.weaponpower, .rod = state.action.fishingrod};
    const auto row = std::find_if(std::begin(weapons), std::end(weapons),
                                  [&](const Weapon& weapon) { return weapon.number == state.stats.weaponnumber; });
    return row != std::end(weapons) ? *row : Weapon{.power = state.stats.weaponpower};
}

int armour_worn(const GameState& state) {
    // The result is used as an index without another check, so an unknown number has to become one
    // that has a row.
    return armours.has(state.stats.currentarmor) ? state.stats.currentarmor : armour::none;
}

void set_wards(StatusEffects& status, unsigned wards) {
    // Both set and clear bits are written, so a ward ends when no gear in use gives it.
    status.cantburn = wards & burn;
    status.cantpoison = wards & poison;
    status.cantfreeze = wards & freeze;
    status.cantblind = wards & blind;
    status.cantslug = wards & slug;
    status.cantdrunk = wards & drunk;
    status.cantbats = wards & bats;
    status.cantexplode = wards & explode;
    status.cantelectro = wards & electro;
}

} // namespace

void weaponandarmorscan(Game& game) {
    GameState& state = game.state;
    const Weapon weapon = weapon_in_use(state);
    state.stats.weaponpower = weapon.power;
    state.stats.weaponboost = weapon.boost;
    state.stats.weaponluck = weapon.luck;
    state.action.attackrange = weapon.range;
    state.action.weaponshooter = weapon.shooter;
    state.action.weaponshooterostra = weapon.cost;
    state.action.fishingrod = weapon.rod;

    const Armour& worn = armours[armour_worn(state)];
    // One extra balloon is enough: with three, the boost is still just 1 greater.
    const bool buoyed = state.stats.currentarmor == armour::balloonist && state.powers.extraballoons > 0;
    state.stats.armordefense = worn.defense;
    state.stats.armorboost = worn.boost + (buoyed ? 1 : 0);
    state.stats.armorluck = worn.luck;
    state.stats.armorpower = worn.power;
    state.action.armorgun = worn.gun;
    state.status.nightvision = worn.nightvision;

    // Weapon 5 gives `freeze` (4) and armour 8 gives `burn` (1), which join to 5, so he can
    // neither freeze nor burn. A ward given by both counts once.
    set_wards(state.status, weapon.wards | worn.wards);
}

void dress_knight(Game& game) {
    const GameState& state = game.state;
    const bool powered_up = state.powers.powerupweapon != PowerUpWeapon::none;
    // A power-up weapon changes his looks here while the weapon in the slot stays equipped.
    game.stage.root()
        .set_look("armour", armour_worn(state))
        .set_look("weapon", powered_up ? state.powers.powerupweaponnumber : state.equip[weapon_slot].id)
        .set_look("reach", state.action.attackrange);
}

} // namespace vandrel
