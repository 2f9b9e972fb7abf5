#include "game/play/powers.hpp"

#include "game/items/item_table.hpp"
#include "game/items/popups.hpp"
#include "game/level/shades.hpp"
#include "game/play/combat.hpp"
#include "game/play/gear.hpp"
#include "game/play/scroll.hpp"

#include <algorithm>

namespace vandrel {
namespace {

constexpr int sword_of_darkness = 10;
constexpr int fairy_sword = 11;

void run_down(bool& on, int& timer) {
    if (on && --timer < 0) on = false;
}

void tick_power_up_weapon(GameState& state) {
    PowerTimers& powers = state.powers;
    switch (powers.powerupweapon) {
    case PowerUpWeapon::none: state.stats.weaponnumber = state.equip[weapon_slot].id; break;
    case PowerUpWeapon::starting:
        state.stats.weaponnumber = powers.powerupweaponnumber;
        powers.powerupweapon = PowerUpWeapon::running;
        break;
    case PowerUpWeapon::running:
        if (--powers.powerupweapontimer < 0) powers.powerupweapon = PowerUpWeapon::none;
        break;
    }
}

void tick_timed_powers(GameState& state) {
    PowerTimers& powers = state.powers;
    run_down(powers.mushroompower, powers.mushroompowertimer);
    run_down(powers.mushroomluck, powers.mushroomlucktimer);
    run_down(powers.mushroomostra, powers.mushroomostratimer);
    run_down(powers.runningpower, powers.runningpowertimer);
    run_down(powers.lightningpower, powers.lightningpowertimer);
    run_down(powers.hammerpower, powers.hammerpowertimer);
    state.shots.projspecial = powers.lightningpower || powers.hammerpower;
    if (powers.challengemulti != 1 && --powers.challengemultitimer < 0) powers.challengemulti = 1;
}

void tick_leaves(Game& game) {
    PowerTimers& powers = game.state.powers;
    if (powers.leafpower && --powers.leafpowerpulse <= 0) {
        powers.leafpowerpulse = 5;
        strike_special(game, "leaves", knight_on_screen(game), 4);
    }
    run_down(powers.leafpower, powers.leafpowertimer);
    game["leafshield"].visible = powers.leafpower;
}

void tick_barrels(Game& game) {
    PowerTimers& powers = game.state.powers;
    if (powers.barrelpower <= 0 || --powers.barreltimer >= 0) return;
    --powers.barrelpower;
    powers.barreltimer = 40;
    game["fore"].add("Barrel_Roll", game["ground.playershadow"].position() + Point{-1200, 0});
}

void tick_puzzle_blocks(Game& game) {
    PowerTimers& powers = game.state.powers;
    if (powers.puzzleblockstimer <= 0) return;
    --powers.puzzleblockstimer;
    if (--powers.puzzleblocks > 0) return;

    powers.puzzleblocks = 10 + game.random.whole(5);
    const Point aside{game.random.draw() * 400 - 200, game.random.draw() * 400 - 200};
    Node& block = game["fore"].add("TetrisBlock", game["ground.playershadow"].position() + aside);
    block["shape"].show(game.random.whole(7));
}

} // namespace

void tick_weapon_health(GameState& state) {
    if (--state.action.incro >= 0) return;
    state.action.incro = 90;
    if (state.stats.weaponnumber == sword_of_darkness) --state.stats.health;
    if (state.stats.weaponnumber == fairy_sword) ++state.stats.health;
}

void work_out_speed_and_luck(GameState& state) {
    PlayerStats& stats = state.stats;
    stats.currentspeed = state.powers.runningpower ? 11 : 7;
    const double mushroom = state.powers.mushroomluck ? 0.4 : 0;
    stats.addedluck =
        std::min(mushroom + stats.armorluck + stats.diamondluck + stats.greengemluck + stats.weaponluck, 0.55);
}

void tick_countdowns(GameState& state) {
    for (int* timer : {&state.play.telepause, &state.voices.grudgegoodsound, &state.voices.grudgebadsound,
                       &state.stats.stamina, &state.status.baccount})
        --*timer;

    PowerTimers& party = state.powers;
    if (party.partytime <= 0) return;
    for (int* timer :
         {&party.partytime, &party.partyburger, &party.partytaco, &party.partypizza, &party.partymargarita,
          &party.partypancakes, &party.partyicecream, &party.partywaffles, &party.partybeer, &party.partynachos})
        --*timer;
}

void tick_powers(Game& game) {
    PowerTimers& powers = game.state.powers;
    if (powers.stopwatch > 0) --powers.stopwatch;
    if (powers.ghostspell > 0) --powers.ghostspell;
    tick_power_up_weapon(game.state);
    tick_timed_powers(game.state);
    tick_leaves(game);
    tick_barrels(game);
    tick_puzzle_blocks(game);
}

void tick_wear(Game& game) {
    GameState& state = game.state;
    if (Slot& torch = state.equip[special_slot]; torch.id == item::torch && --state.action.torchtimer < 0) {
        state.action.torchtimer = 35;
        if (--torch.amount <= 0) {
            torch.id = 0;
            dayornightswap(game);
        }
    }
    if (const Slot& weapon = state.equip[weapon_slot]; weapon.empty() && weapon.id != 0) {
        game.play(Sound::shatter);
        popupscanner(game, Notice::lostweapon);
    }
}

void work_out_attack_power(Game& game) {
    GameState& state = game.state;
    PlayerStats& stats = state.stats;
    // A scan in a cart would miss the weapon, and the cart strikes with a power of its own.
    if (state.play.riding != Riding::none) return;
    if (std::exchange(stats.currentweaponnumber, stats.weaponnumber) != stats.weaponnumber) weaponandarmorscan(game);
    state.action.attackpower = stats.weaponpower + (state.powers.mushroompower ? 5 : 0) + stats.armorpower;
}

} // namespace vandrel
