/*
 * Decides what the food and charge buttons do, and what the charge button shows. `usechargegroup`
 * tries a held charge, then the weapon's shot, then the rod, then the armour's gun, and
 * `show_charge_button` asks in the same order. Charges and armour guns act at once, while a shot
 * or a cast raises flags in `PlayerAction` for the swing that follows. `tick_charge_wait` turns a
 * held attack into the start of a charge.
 */
#include "game/play/buttons.hpp"

#include "game/items/bag.hpp"
#include "game/items/food.hpp"
#include "game/items/popups.hpp"
#include "game/play/hud.hpp"
#include "game/play/poses.hpp"
#include "game/play/shots.hpp"

namespace vandrel {
namespace {

// The row number in `charges` is the charge level, so the level must be 1 to 3 when a row is
// looked up.
struct Charge {
    int cost;
    int invincible;
    Pose pose;
};

constexpr OneBased<Charge, 3> charges{{{
    {.cost = 10, .invincible = 40, .pose = Pose::charge1},
    {.cost = 25, .invincible = 55, .pose = Pose::charge2},
    {.cost = 35, .invincible = 55, .pose = Pose::charge3},
}}};

constexpr int cast_cost = 5;
constexpr int flimsy_rod = 35;

int shot_cost(ArmorGun gun) {
    switch (gun) {
    case ArmorGun::bombs: return 20;
    case ArmorGun::missile:
    case ArmorGun::spear: return 15;
    case ArmorGun::banshee: return 10;
    case ArmorGun::batarang: return 8;
    case ArmorGun::fireball2:
    case ArmorGun::pistol: return 6;
    default: return 1;
    }
}

// Releases the held charge. It is spent even when the power meter cannot pay for it.
void usechargefunc(Game& game) {
    GameState& state = game.state;
    const Charge& charge = charges[std::exchange(state.action.chargelevel, 0)];
    if (!state.powers.mushroomostra) {
        // The meter must hold more than the cost: 11 points pay for a first-level charge and leave
        // 1, while 10 are refused.
        if (state.stats.ostrapoints <= charge.cost) return refuse(game, Notice::noostra);
        state.stats.ostrapoints -= charge.cost;
    }
    begin_attack(game, charge.pose);
    state.action.invincible = charge.invincible;
    state.status.burning = false; // the spin puts the fire out
}

// The swing that follows pays for the shot and fires it.
void weaponshootnow(PlayerAction& action) {
    action.attackpress = true;
    action.weaponshooting = true;
}

void castfishing(Game& game) {
    GameState& state = game.state;
    FishCast& cast = state.action.fishcastnow;
    const bool free = state.powers.mushroomostra;
    const bool affordable = state.stats.ostrapoints >= cast_cost;

    // Reeling in costs nothing, so this test comes before those about points.
    if (cast == FishCast::afloat) {
        cast = FishCast::reel_asked;
    } else if (state.stats.weaponnumber != 0 && (affordable || free) && cast <= FishCast::asked) {
        if (!free) state.stats.ostrapoints -= cast_cost;
        // This rod also loses 5 of its amount for a cast, even when `mushroomostra` makes the cast
        // free.
        if (state.stats.weaponnumber == flimsy_rod) state.equip[weapon_slot].amount -= 5;
        state.action.attackpress = true;
        cast = FishCast::asked;
    } else if (!affordable) {
        refuse(game, Notice::noostra);
    }
}

void fire_armour_gun(Game& game) {
    const ArmorGun gun = game.state.action.armorgun;
    int& points = game.state.stats.ostrapoints;
    // Exactly the cost is enough here: a missile fired with 15 points leaves 0. `mushroomostra`
    // does not waive the price.
    if (gun == ArmorGun::none || points < shot_cost(gun)) return refuse(game, Notice::noostra);
    points -= shot_cost(gun);
    shootprojspecial(game);
}

} // namespace

void eatfoodfunc(Game& game) {
    GameState& state = game.state;
    if (!may_eat(state)) {
        game.play(Sound::errorfx);
        return;
    }
    // An earlier meal's gains are cleared even when the food slot turns out to be empty.
    state.powers.addedhealth = state.powers.addedostra = 0;
    if (Slot& food = state.equip[food_slot]; !food.empty()) {
        --food.amount;
        game.play(Sound::gothealth);
        eat(state, food.id);
        statsup(game);
    }
    inventoryspotscan(state);
}

void usechargegroup(Game& game) {
    GameState& state = game.state;
    PlayerAction& action = state.action;
    const bool can_shoot = state.powers.mushroomostra || state.stats.ostrapoints >= action.weaponshooterostra;

    // A poisoned knight keeps his charge and falls through to the next choice. So does one who
    // cannot afford his weapon's shot, which can lead as far as the armour's gun.
    if (!action.fishingrod && !state.status.poisonednow && action.chargelevel > 0) usechargefunc(game);
    else if (action.weaponshooter != 0 && can_shoot) weaponshootnow(action);
    else if (action.fishingrod) castfishing(game);
    else fire_armour_gun(game);
}

void show_charge_button(Game& game) {
    constexpr int rod_ready = 10;
    const PlayerAction& action = game.state.action;
    Node& button = game["chargebutton"];
    button.visible = true;
    if (action.chargelevel > 0) button.show(action.chargelevel);
    else if (action.weaponshooter != 0) button.show(action.weaponshooter);
    else if (action.fishingrod) button.show(action.fishcastnow == FishCast::none ? rod_ready : button.picture());
    else if (action.armorgun != ArmorGun::none) button.show(to_word(action.armorgun));
    else button.visible = false;
}

void tick_charge_wait(Game& game) {
    PlayerAction& action = game.state.action;
    if (action.attackpress && !action.fishingrod && action.weaponshooter == 0) {
        // The ninth tick of holding starts the charge, and the test for `Charging::none` keeps
        // later ticks from starting it over.
        if (++action.chargewait >= 9 && action.chargingup == Charging::none) action.chargingup = Charging::start;
        return;
    }
    // Rods and shooting weapons end up here even while the attack is held, so they do not charge.
    // `chargelevel` is left alone.
    game["chargeaura"].show(1);
    action.chargingup = Charging::none;
    action.chargewait = 0;
}

} // namespace vandrel
