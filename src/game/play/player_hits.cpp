// What a hit does to the knight.

#include "game/play/player.hpp"

#include "game/items/notices.hpp"
#include "game/play/effects.hpp"
#include "game/play/poses.hpp"
#include "game/play/scroll.hpp"
#include "game/play/statuses.hpp"
#include "game/shell/voices.hpp"
#include "records/number.hpp"

#include <algorithm>

namespace vandrel {
namespace {

constexpr int blood_drops = 1;

void wear_armour(GameState& state) {
    Slot& armour = state.equip[armor_slot];
    armour.amount -= 2 + std::max(0, round_to_int(state.action.hitpower * state.stats.armordefense));
    if (armour.empty()) armour.id = 0;
}

} // namespace

// Poison and fire hurt even while he is invincible.
void Player::take_status_hit() {
    if (!std::exchange(action_.specialhit, false)) return;
    action_.hitpower = std::exchange(action_.highestpain, 0);
    action_.healthlosttimer = 30;
    if (state.status.poisonednow) {
        --state.status.poisoncount;
        game.play(Sound::poisoned);
    }
    if (state.status.burning) game.play(Sound::burnt);
    gothit(false);
    action_.hitpower = 0;
}

void Player::take_hit() {
    if (action_.hitpower <= 0 || action_.invincible > 0) return;
    switch (action_.inbadwater) {
    case BadWater::poison:
        game.play(Sound::poisoned);
        action_.invincible = 30;
        break;
    case BadWater::molten:
        burning_start(game);
        game.play(Sound::burnt);
        action_.invincible = 15;
        break;
    case BadWater::deep:
        game.play(Sound::poisoned);
        action_.invincible = 10;
        action_.lastmove = Pose::empty;
        break;
    case BadWater::none:
        game.play(Sound::punch);
        action_.invincible = 60;
        grudgebad(game);
        break;
    }
    gothit(action_.inbadwater == BadWater::none);
}

// Only a blow knocks him back and draws blood. A balloon takes the whole of any hit.
void Player::gothit(bool blow) {
    const int damage = round_to_int(action_.hitpower * (1 - state.stats.armordefense));
    add_hit_spark(game.screen(), node.position() + Point{0, -30});
    add_points(game["fore"], game["ground.playershadow"].position() + Point{0, -60}, Points::taken,
               "-" + std::to_string(damage), 1.2 + action_.hitpower / 10.0);

    const Point knock{static_cast<double>(action_.hitdirx), static_cast<double>(action_.hitdiry)};
    if (blow && !blocked(node.position() + sensor_ + knock)) scroll_world(game, knock * -1);

    if (state.powers.extraballoons > 0) {
        game.play(Sound::pop);
        --state.powers.extraballoons;
    } else {
        state.stats.health -= damage;
        wear_armour(state);
        if (blow) scatter(blood_drops, 10);
    }
    interrupt_swing(game);
}

void Player::scatter(int kind, int count) {
    const Point feet = knight_in_world(game);
    for (int thrown = 0; thrown < count; ++thrown) {
        const double aside = game.random.whole(6) - 3;
        throw_blood(
            game, game["fore"],
            {.kind = kind, .at = feet + Point{aside, -3}, .scale = 1 + game.random.draw(), .leftward = aside < 0});
    }
}

} // namespace vandrel
