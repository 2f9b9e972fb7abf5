/*
 * Runs the level's rules once a tick. Hit areas, start requests and firelight are handled even
 * while play is paused, the rules in `run_unpaused` are not, and the display, death and logout
 * steps follow either way. `start_asked_challenge` stands ahead of the pause test because it sets
 * `Paused::hold` itself.
 */
#include "game/play/gamecycle.hpp"

#include "game/items/notices.hpp"
#include "game/items/popups.hpp"
#include "game/level/lights.hpp"
#include "game/play/buttons.hpp"
#include "game/play/challenges.hpp"
#include "game/play/combat.hpp"
#include "game/play/hud.hpp"
#include "game/play/leaving.hpp"
#include "game/play/poses.hpp"
#include "game/play/powers.hpp"
#include "game/play/specials.hpp"
#include "game/play/statuses.hpp"
#include "game/play/terrain.hpp"

#include <algorithm>

namespace vandrel {
namespace {

// In a dark level, every fire near him after the third widens the light.
void follow_firelight(Game& game) {
    constexpr int dark = 2;
    Node& darkness = game["shade2"];
    // Three fires or fewer give 1, and five give 1.2. The scale moves by at most 0.01 a tick, so
    // that change takes about 20 ticks.
    const double target = 1 + std::max(game.state.play.firecount - 3, 0) / 10.0;
    const double scale = darkness.scale_x + std::clamp(target - darkness.scale_x, -0.01, 0.01);
    darkness.set_scale(game.state.level.levelshade == dark ? scale : 1);
}

void warn_of_low_health(Game& game) {
    const int health = game.state.stats.health;
    bool& warned = game.state.play.lowlifeview;
    // The gap between the two limits stops repeats: after a warning at 24, no other comes until
    // health has been above 35.
    if (health > 35) warned = false;
    if (health >= 25 || std::exchange(warned, true)) return;
    game.play(Sound::lowhealthfx);
    show_low_life(game);
}

void reset_number_pads(Game& game) {
    PlayState& play = game.state.play;
    // From 11 or more it counts down to 1 and clears the pads once, on reaching 10.
    if (play.resetpads <= 1 || --play.resetpads != 10) return;
    play.pad = {};
    game.play(Sound::padfail);
}

void run_unpaused(Game& game) {
    GameState& state = game.state;
    tick_weapon_health(state);
    tick_statuses(game);
    work_out_speed_and_luck(state);
    popupgrabber(game);
    tick_countdowns(state);

    arm_exits(game);
    show_boss_meter(game);
    take_exits(game);
    // This comes before the doors and the finish are handled, so that both see the type a
    // mini-quest uses.
    if (state.orders.questmastermode) state.orders.chaltype = ChalType::linear;
    shut_challenge_doors(game);
    finish_challenge(game);

    warn_of_low_health(game);
    tick_terrain(game);
    reset_number_pads(game);
    tick_charge_wait(game);
    show_charge_button(game);
    tick_powers(game);
    tick_wear(game);
    check_all_monsters(game);
    show_power_strip(game);
    work_out_attack_power(game);
}

} // namespace

void gamecycle(Game& game) {
    GameState& state = game.state;
    refresh_hit_areas(game);
    start_asked_challenge(game);
    follow_firelight(game);
    state.action.actionmove = false;

    if (!state.play.paused()) run_unpaused(game);

    shake_for_power_block(game);
    showstats(game);
    show_pose(game);
    show_lights(game);
    check_death(game);
    take_logout(game);
}

} // namespace vandrel
