/*
 * Fills the slots in game.ops and binds the player, attacks, blasts, hazards and flute, so that
 * other code can call into play without naming its functions.
 */
#include "game/play/wiring.hpp"

#include "game/play/controls.hpp"
#include "game/play/effects.hpp"
#include "game/play/gamecycle.hpp"
#include "game/play/gear.hpp"
#include "game/play/hud.hpp"
#include "game/play/leaving.hpp"
#include "game/play/player.hpp"
#include "game/play/specials.hpp"
#include "game/play/swings.hpp"

namespace vandrel {
namespace {

// start_power needs an item as well as the game, so each number gets a function of its own that
// takes the game alone, as the slots below are called.
template <int item>
void power_of(Game& game) {
    start_power(game, item);
}

} // namespace

void wire_play(Game& game) {
    game.ops.gamecycle = gamecycle;
    game.ops.addallcontrols = addallcontrols;
    game.ops.loadnewlevel = loadnewlevel;
    game.ops.weaponandarmorscan = weaponandarmorscan;
    game.ops.statsup = statsup;
    game.ops.useballoons = power_of<204>;
    game.ops.uselightning = power_of<205>;
    game.ops.usepowermushroom = power_of<206>;
    game.ops.useluckmushroom = power_of<207>;
    game.ops.useostramushroom = power_of<208>;
    game.ops.userunningshoes = power_of<216>;
    game.ops.useleafshield = power_of<218>;

    game.bind<Player>("Player");
    wire_knight_animations(game);
    wire_blasts(game);
    wire_hazards(game);
    wire_flute(game);
    dress_knight(game);
}

} // namespace vandrel
