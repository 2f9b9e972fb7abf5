/*
 * Runs a bat from its sleep to its death, one tick at a time. The node's own point circles over
 * the ground and drifts towards the knight, while the body inside it climbs and dives between two
 * heights. `run` refreshes `current` before the touch test that relies on it, and a blow that
 * empties the health is followed by the removal on the next tick.
 */
#include "game/enemies/bat.hpp"

namespace vandrel {
namespace {

constexpr OneBased<BatKind, 5> kinds{{{
    {.health = {3, 1}, .range = {10, 5}, .speed = 3, .power = 3, .smarts = 3},
    {.health = {1, 0}, .range = {20, 5}, .speed = 5, .power = 1, .smarts = 5},
    {.health = {25, 0}, .range = {15, 5}, .speed = 2, .power = 4, .smarts = 3, .bombs = {150, 2}},
    {.health = {5, 0}, .range = {18, 5}, .speed = 3, .power = 2, .smarts = 4, .touch = Status::poisoned},
    {.health = {5, 0}, .range = {18, 5}, .speed = 3, .power = 5, .smarts = 4, .touch = Status::burning},
}}};

constexpr Roll first_swoop{0, 200};
constexpr Roll swoop_change{100, 50};
constexpr double highest = -150;
constexpr double lowest = -40;
constexpr double climb = 2;
constexpr double bar_lift = 32;

} // namespace

const BatKind* bat_kind(int kind) {
    return kinds.has(kind) ? &kinds[kind] : nullptr;
}

void Bat::Swing::advance(double push, double range) {
    // With a push of 1 and a range of 10, the velocity climbs to 11, turns, falls to -11 and turns
    // again. Multiplying by `phase` tests just the end it is heading for, so it does not flip back
    // at once.
    velocity += push * phase;
    if (velocity * phase > range) phase = -phase;
}

void Bat::tick() {
    if (state.play.unloadall) return node.remove();
    // The health is rolled in `create`, so this has to precede the test for death.
    if (!std::exchange(created_, true)) return create();
    if (health <= 0) {
        // Brings the last burst of blood down to the ground point, since `bleed` starts from this
        // height.
        node["centerspot"].y = 0;
        bleed(30);
        return drop_dead();
    }
    if (state.level.store[1].text() == "noc" && !state.clock.night()) return vanish();

    Node& body = node["enemy"];
    // Once set it stays set, so a bat that has woken does not fall asleep again.
    awake_ = awake_ || node["wakeup"].picture() == 2 || game["closerscreen"].touches(body);
    body.show(awake_ ? 1 : 2);
    if (awake_ && !state.play.paused()) run();
}

// The two axes start a quarter swing apart, which makes a circle one way round or the other.
void Bat::create() {
    // The picture must be one of the kinds, 1 to 5, as it is used as an index unchecked.
    const BatKind& kind = kinds[node.picture()];
    maxhealth = health = kind.health(game.random);
    range_ = kind.range(game.random);
    smarts_ = kind.smarts;
    bonuspoints = 50;
    basescore = 100;
    (game.random.chance(0.5) ? down_ : across_) = {range_, -1};
    attackmodetimer_ = first_swoop(game.random);
}

void Bat::run() {
    const BatKind& kind = kinds[node.picture()];
    lob_bombs(kind.bombs);
    update_bar();
    current = on_screen();
    swoop();
    fly();
    if (invincible > 0) --invincible;
    if (state.play.killall) {
        // Goes through `enemyhit` with no power, so the sound, blood and challenge points come as
        // with a real blow.
        health = 0;
        enemyhit({0});
    }
    const Node& body = node["enemy"];
    hit_intake(node, body);
    if (swooping_ && !state.status.cantbats && touch_hurt(body, kind.power)) start_touch_status(game, kind.touch);
}

void Bat::swoop() {
    if (--attackmodetimer_ < 0) {
        attackmodetimer_ = swoop_change(game.random);
        swooping_ = !swooping_;
    }
    Node& body = node["enemy"];
    // At 2 a tick, the way between -40 and -150 takes 55 ticks.
    if (!swooping_ && body.y > highest) body.y -= climb;
    if (swooping_ && body.y < lowest) body.y += climb;
    node["bar"].y = body.y - bar_lift;
}

void Bat::fly() {
    const Point way = to_knight();
    // Straight in line with the knight, the last drift on that axis is kept.
    if (way.y != 0) closer_.y = way.y < 0 ? -smarts_ : smarts_;
    if (way.x != 0) {
        closer_.x = way.x < 0 ? -smarts_ : smarts_;
        node["enemy"].scale_x = way.x < 0 ? -1 : 1;
    }
    node.move_to(node.position() + Point{across_.velocity, down_.velocity} + closer_);
    for (Swing* axis : {&across_, &down_}) axis->advance(kinds[node.picture()].speed / 3, range_);
}

void Bat::enemyhit(Blow blow) {
    // Every hit makes the survivor chase faster and loop a little wider.
    smarts_ += 1;
    range_ += 0.2;
    take_hit(blow.power, "enemy.flinch");
}

} // namespace vandrel
