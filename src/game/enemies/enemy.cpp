/*
 * Holds what enemies share: taking hits from shots and swings, hurting the knight by touch, and
 * throwing blood, sparks and numbers. `hit_intake` finds the blow and hands it to the enemy's own
 * `enemyhit`, which sets `invincible` to close the intake for a while. `Monster` adds a health
 * bar, challenge points, drops and a place in the count of living monsters.
 */
#include "game/enemies/enemy.hpp"

#include "game/items/notices.hpp"
#include "game/play/combat.hpp"
#include "game/play/shots.hpp"
#include "game/play/statuses.hpp"
#include "records/number.hpp"

namespace vandrel {
namespace {

constexpr int blow_spread = 2;
constexpr int bar_ticks = 30;
// A drop is placed by its top left, and scatters round the feet that it falls from.
constexpr Point drop_corner{-32, -64};
constexpr double drop_scatter = 50;

} // namespace

// A status that the knight already has is left to run on, not started again; `Status::none`
// matches nothing.
void start_touch_status(Game& game, Status status) {
    const StatusEffects& has = game.state.status;
    if (status == Status::blind && !has.blind) blind_start(game);
    if (status == Status::burning && !has.burning) burning_start(game);
    if (status == Status::poisoned && !has.poisonednow) poisoned_start(game);
    if (status == Status::frozen && !has.frozen) frozen_start(game);
}

void Enemy::hit_intake(const Node& shot_at, const Node& swung_at) {
    if (invincible > 0) return;
    const Rect target = shot_at.bounds();
    // The loop ends at the first shot that counts, because `enemyhit` raises `invincible`. Shots
    // in later slots fly on, and the two swing tests below are skipped too.
    for (int slot = 1; slot <= arena.proj.size() && invincible == 0; ++slot) {
        Node& clip = *arena.proj[slot];
        if (shot_parked(clip) || !clip.bounds().overlaps(target)) continue;
        const Shot shot = shot_in(slot);
        // A piercing shot is left in flight; others go back to being parked, which also frees them
        // from hitting again.
        if (!shot.cut) park_shot(clip);
        if (shot.boom) createboom();
        enemyhit({shot.power});
    }
    if (invincible == 0 && arena.attackpatterns.touches(swung_at)) {
        // The swing pays its wear here and is marked as swung, so that an `enemyhit` that charges
        // for wear itself can tell it has been paid.
        removehit(game);
        enemyhit({state.action.attackpower + game.random.whole(blow_spread), true});
    }
    if (invincible == 0 && arena.attackspecialpatterns.touches(swung_at)) {
        enemyhit({state.action.attackspecialpower + game.random.whole(blow_spread)});
    }
}

void Enemy::createboom() {
    arena.fore.add("Explosion2", node.position());
}

bool Enemy::touch_hurt(const Node& box, int power) {
    if (!reaches_knight(game, box)) return false;
    // Uses `current`, so the caller must have refreshed it on this tick.
    hurt_knight(game, current, power);
    return true;
}

void Enemy::blood(int count, int bloodtype, Point at, int extraheight) {
    // The graphics setting can switch this off; direct calls to `spray` ignore it.
    if (state.platform.graphiclevel) spray(count, bloodtype, at, extraheight);
}

void Enemy::spray(int count, int bloodtype, Point at, int extraheight) {
    Node& layer = arena.ground["powerups"];
    for (int bit = 0; bit < count; ++bit) {
        const double scale = 1 + game.random.draw();
        // A draw of 2 puts the speck 3 to the left and marks it as leftward; a draw of 7 puts it 2
        // to the right.
        const double aside = game.random.whole(10) - 5;
        throw_blood(game, layer, {bloodtype, at + Point{aside, 0}, scale, aside < 0, extraheight});
    }
}

void Enemy::hitspark(Node& layer, Point at, bool turned) {
    Node& spark = add_hit_spark(layer, at);
    if (turned) spark.rotation = game.random.draw() * 360;
}

void Enemy::show_damage(Node& layer, Point at, int power) {
    // Harder blows show larger numbers: a power of 4 gives 1.2 + 1 = 2.2.
    add_points(layer, at, Points::dealt, std::to_string(power), 1.2 + power / 4.0);
}

void Monster::wound(int power, std::string_view flinch) {
    invincible = immune_ticks;
    game.play(Sound::hit1);
    splats(game);
    health -= power;
    node["bar"].alpha = 1;
    bartimer_ = bar_ticks;
    node[flinch].play(2);
}

void Monster::update_bar() {
    Node& bar = node["bar"];
    if (bar.alpha == 0) return;
    // A bar of 20 pictures at 6 health out of 8 shows picture 15.
    bar.show(round_to_int(static_cast<double>(bar.pictures()) * health / maxhealth));
    // Each wound sets the timer to 30 again, so the bar hides on the 29th update after the last
    // one.
    if (--bartimer_ == 1) bar.alpha = 0;
}

bool Monster::award_points(Point at, int multiplier) {
    const int worth = bonuspoints + basescore;
    if (state.orders.challengemodestarting != ChallengeStart::going || health > 0 || worth <= 0) return false;
    // Worth is rounded to whole hundreds and pays ten for each: 150 rounds to 2, which makes 20
    // before the multiplier.
    const int award = round_to_int(worth / 100.0) * 10 * multiplier;
    state.orders.challengescore += award;
    add_points(arena.fore, at, Points::won, "+" + std::to_string(award), 1.4);
    return true;
}

void Monster::createdrops(int count, DropKind tier) {
    for (int drop = 0; drop < count; ++drop) {
        // Centred on zero: a draw of 0.9 becomes 0.4, and so 20 to the right or down.
        const Point scatter{game.random.draw() - 0.5, game.random.draw() - 0.5};
        add_drop(game, node.position() + drop_corner + scatter * drop_scatter, tier);
    }
}

void Monster::leave_count() {
    // The flag is cleared as it is read, so a monster is taken off the count once, however often
    // this is called.
    if (std::exchange(counted_, false)) --state.play.totalmonsters;
}

void Monster::vanish() {
    leave_count();
    node.remove();
}

} // namespace vandrel
