/*
 * Carries blows both ways: a hit on the knight is left as a direction and a power in
 * `PlayerAction`, and a special strike on the world is a picture raised on a shared area.
 * `refresh_hit_areas` lowers the areas again, so it has to run after the targets have tested them.
 */
#include "game/play/combat.hpp"

#include "game/play/scroll.hpp"

#include <cmath>

namespace vandrel {
namespace {

constexpr int knock_back = 25;

// Picture 1 is the lowered area. One call marks a raised area as seen, and the next lowers it and
// clears the mark.
void refresh(Node& area, bool& seen) {
    if (area.picture() == 1) return;
    if (seen) area.show(1);
    seen = !seen;
}

} // namespace

bool reaches_knight(const Game& game, const Node& node) {
    return game.state.action.invincible <= 0 && node.touches(game["player.thecore"]);
}

void hurt_knight(Game& game, Point from, int power) {
    PlayerAction& action = game.state.action;
    const Point away = knight_on_screen(game) - from;
    // The longer axis alone gets the push: 40 to the right and 10 down gives `hitdirx` 25 and
    // `hitdiry` 0. An exact tie gives no push.
    action.hitdirx = std::abs(away.x) > std::abs(away.y) ? (away.x < 0 ? -knock_back : knock_back) : 0;
    action.hitdiry = std::abs(away.y) > std::abs(away.x) ? (away.y < 0 ? -knock_back : knock_back) : 0;
    action.hitpower = power;
}

void strike_special(Game& game, std::string_view pattern, Point at, int power) {
    game["attackspecialpatterns"].move_to(at).show(pattern);
    game.state.action.attackspecialpower = power;
}

void refresh_hit_areas(Game& game) {
    refresh(game["attackpatterns"], game.state.action.hitrefresh);
    refresh(game["attackspecialpatterns"], game.state.action.hitrefresh2);
}

void removehit(Game& game) {
    if (game.state.powers.powerupweapon != PowerUpWeapon::none) return;
    Slot& weapon = game.state.equip[weapon_slot];
    // A weapon at 1 drops to 0 and survives; the next blow removes it.
    if (--weapon.amount < 0) weapon.id = 0;
}

void splats(Game& game) {
    game.play(game.random.pick({Sound::splat1, Sound::splat2, Sound::splat3, Sound::splat4}));
}

} // namespace vandrel
