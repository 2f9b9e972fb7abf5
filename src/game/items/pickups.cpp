/*
 * Runs the items placed in a level, each of which is known by the picture that its clip shows. On
 * its first tick an item leaves if it is withheld; after that it waits for the knight's touch, or,
 * if it is a jar, for an attack. A touch leads to take, which searches the tables of keys,
 * power-ups and weapon boosts before the single cases, and the handler it finds changes the game
 * state. A jar scatters four drops instead.
 */
#include "game/items/pickups.hpp"

#include "game/items/drops.hpp"
#include "game/items/finds.hpp"
#include "game/items/item_table.hpp"
#include "game/items/notices.hpp"
#include "game/items/popups.hpp"
#include "game/items/rows.hpp"
#include "game/shell/game.hpp"

#include <utility>

namespace vandrel {
namespace {

struct DoorKey {
    int id;
    Notice notice;
    bool PlayState::*held;
};

constexpr DoorKey door_keys[] = {
    {352, Notice::redkey, &PlayState::redkey},
    {353, Notice::bluekey, &PlayState::bluekey},
    {354, Notice::greenkey, &PlayState::greenkey},
};

// `use` names a member of game.ops, so the operation is looked up when the item is taken.
struct PowerUp {
    int id;
    Operation Operations::*use;
};

constexpr PowerUp power_ups[] = {
    {300, &Operations::useballoons},     {301, &Operations::uselightning},     {302, &Operations::usepowermushroom},
    {303, &Operations::useluckmushroom}, {304, &Operations::useostramushroom}, {305, &Operations::userunningshoes},
    {311, &Operations::useleafshield},
};

struct WeaponBoost {
    int id;
    Notice notice;
    int weapon;
};

constexpr WeaponBoost weapon_boosts[] = {
    {306, Notice::power1, 3}, {307, Notice::power2, 8}, {308, Notice::power3, 13},
    {309, Notice::power4, 5}, {310, Notice::power5, 6},
};

// Where the account remembers this level's one-time find of a kind, if it does.
bool* prize_flag(GameState& state, int id) {
    const int slot = state.level.levelprize;
    // The pointer leads into the state itself, so take_prize can write through it. A level with no
    // place among the flags gives null: its prize is neither withheld nor remembered.
    const auto in = [slot](auto& flags) { return flags.has(slot) ? &flags[slot] : nullptr; };
    if (id == item::glass_heart) return in(state.finds.heart);
    if (id == item::glass_gem) return in(state.finds.ostra);
    return id == item::duck ? in(state.finds.duck) : nullptr;
}

void take_key(Game& game, const DoorKey& key) {
    game.play(Sound::keygot);
    popupscanner(game, key.notice);
    game.state.play.*key.held = true;
}

void take_boost(Game& game, const WeaponBoost& boost) {
    game.play(Sound::swordfx);
    game.play(Sound::swordfx); // twice as loud
    popupscanner(game, boost.notice);
    PowerTimers& powers = game.state.powers;
    // There is one set of boost fields, so a new boost replaces the weapon of a running one and
    // restarts the timer at 1800 ticks.
    powers.powerupweapon = PowerUpWeapon::starting;
    powers.powerupweaponnumber = boost.weapon;
    powers.powerupweapontimer = 30 * 60;
}

void take_prize(Game& game, int id) {
    if (bool* taken = prize_flag(game.state, id)) *taken = true;
    popupscanner(game, id);
    PlayerStats& stats = game.state.stats;
    // Evaluated from the right: the maximum grows by 10, then the meter is filled to it, so 37 of
    // 100 becomes 110 of 110.
    if (id == item::glass_heart) stats.health = stats.maxhealth += 10;
    if (id == item::glass_gem) stats.ostrapoints = stats.maxostrapoints += 10;
}

void take_purple_coin(Game& game) {
    game.play(Sound::purplecoingot);
    // Testing for exactly 10 announces the unlocking once; an eleventh coin only makes its sound.
    if (++game.state.play.purplecoinsfound != 10) return;
    game.play(Sound::unlocked);
    popupscanner(game, Notice::purplecoins);
}

void take_challenge_coin(Game& game, Point cell) {
    // With a multiplier of 3 the coin scores 30 and "+30" rises from it.
    const int points = 10 * game.state.powers.challengemulti;
    game.play(Sound::coingot);
    game.state.orders.challengescore += points;
    add_points(game["fore"], cell + Point{32, 0}, Points::won, "+" + std::to_string(points), 1.3);
}

void take(Game& game, int id, Point cell) {
    if (const DoorKey* key = row_of(door_keys, id)) return take_key(game, *key);
    if (const PowerUp* power = row_of(power_ups, id)) return (game.ops.*power->use)(game);
    if (const WeaponBoost* boost = row_of(weapon_boosts, id)) return take_boost(game, *boost);
    if (id == item::glass_heart || id == item::glass_gem || id == item::duck) return take_prize(game, id);
    if (id == item::purple_coin) return take_purple_coin(game);
    if (id == item::challenge_coin) return take_challenge_coin(game, cell);
    // An id that reaches no branch gives nothing, yet tick removes the item all the same.
    if (id == item::token || between(id, 356, 363)) take_find(game, id);
}

class PlacedItem : public GameActor {
public:
    using GameActor::GameActor;

    void tick() override {
        if (state.play.unloadall) return node.remove();
        // The exchange returns the old value, so withheld is asked on the first tick only.
        if (!std::exchange(setup_, true) && withheld()) return node.remove();
        // While the level is being built the world has yet to scroll to his start, so he only seems to be near.
        if (!game.attached(game.ops.gamecycle)) return;

        if (is_jar(node.picture())) {
            if (node.touches(game["attackpatterns"])) burst();
        } else if (touched()) {
            showspark(game, node.position());
            take(game, node.picture(), node.position());
            node.remove();
        }
    }

private:
    bool withheld() const {
        // Tokens depend on the mode alone. For the rest, a null flag means that nothing is
        // remembered, so the item stays.
        if (node.picture() == item::token) return state.orders.questmastermode;
        const bool* taken = prize_flag(state, node.picture());
        return taken && *taken;
    }

    bool touched() const {
        return !state.play.paused() && state.play.teleuse == TeleUse::none && node.touches(game["player.pickupzone"]);
    }

    void burst() {
        showspark(game, node.position());
        for (int drop = 0; drop < 4; ++drop) {
            // Each axis shifts by its own draw: .75 gives 25 and .1 gives -40. jar_contents is
            // asked anew for every drop.
            const Point scatter{game.random.draw() * 100 - 50, game.random.draw() * 100 - 50};
            add_drop(game, node.position() + Point{32, 60} + scatter, jar_contents(node.picture()));
        }
        game.play(Sound::shatter);
        node.remove();
    }

    bool setup_ = false;
};

} // namespace

void bind_pickups(Game& game) {
    game.bind<PlacedItem>("AllItems_PickUps");
}

} // namespace vandrel
