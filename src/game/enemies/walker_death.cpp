// The ways in which a walker dies, and how one of them comes back.

#include "game/enemies/walker.hpp"

#include "game/play/combat.hpp"

namespace vandrel {
namespace {

constexpr double death_slide = 0.2;
constexpr int landed_picture = 61;
constexpr int crumbled_picture = 30;
constexpr int dark_level = 2;
constexpr int mini_type = 11;
constexpr int minis = 3;
constexpr int revive_ticks = 10 * ticks_per_second;
constexpr int water_drops = 5;
constexpr int lava_drops = 1;

bool crumbles(WalkerEnd end) {
    return end == WalkerEnd::crumbles || end == WalkerEnd::revives;
}

} // namespace

void Walker::dead() {
    current = on_screen();
    // `hit_` points at the knight, so taking it away slides the body from him: a length of 20
    // moves it 4 a tick.
    if (type_.slides) node.move_to(node.position() - hit_ * death_slide);

    // `fall` runs on just the first tick after the last blow; later ticks wait for the chosen
    // animation to reach its closing picture.
    if (std::exchange(stage_, Stage::dying) == Stage::struck_down) {
        fall();
    } else if (crumbles(type_.end)) {
        if (body()["crumble"].picture() >= crumbled_picture) end_crumble();
    } else if (body()["deadanimation"].picture() >= landed_picture) {
        complete_death();
    }
}

void Walker::fall() {
    node["bar"].alpha = 0;
    if (type_.end == WalkerEnd::splits) return split();
    if (!revived_) ++state.stats.kills;

    if (crumbles(type_.end)) {
        game.play(Sound::enemydead);
        body().show("crumble");
    } else if (type_.end != WalkerEnd::plain && state.level.levelshade != dark_level &&
               game.random.chance(type_.flipprob)) {
        launch_body();
    } else {
        // Already at the closing picture, so the next tick completes the death.
        body().show("dead")["deadanimation"].show(landed_picture);
    }
}

void Walker::split() {
    for (int mini = 0; mini < minis; ++mini) arena.ground["enemies"].add("Enemy1", mini_type, node.position());
    // Added before `vanish` takes this one off: a count of 1 goes to 4 and then 3, and never
    // touches 0.
    state.play.totalmonsters += minis;
    bleed(30);
    spark();
    splats(game);
    vanish();
}

// The body flies above everything, and holds this walker's place in the count until it lands.
void Walker::launch_body() {
    game.play(Sound::enemylaunched);
    state.play.hitx = hit_.x;
    state.play.hity = hit_.y;
    arena.fore.add("Enemy1", type_.number, node.position())["flinch.enemy"].show(launched_picture);
    // Not `vanish`: the new walker starts with `counted_` set and will take that one place off
    // when it lands.
    node.remove();
}

void Walker::complete_death() {
    game.play(Sound::enemydead);
    splats(game);
    if (type_.end == WalkerEnd::blasts) {
        createboom();
        arena.fore.add("Explosion", node.position()).alpha = 0;
    }

    const bool in_water = arena.in_water(current);
    if (in_water || arena.lava.hits(current)) {
        // Set before `bleed`, which reads it; even a type with bloodtype 0 makes a splash this
        // way. Nothing is dropped in water or lava.
        type_.bloodtype = in_water ? water_drops : lava_drops;
        bleed(40, true);
        game.play(Sound::watersplash);
    } else {
        createdrops(type_.maxdrops, type_.droptype);
        bleed(30, true);
    }
    spark();
    vanish();
}

void Walker::end_crumble() {
    if (!revived_) createdrops(type_.maxdrops, type_.droptype);
    // Done before any wait to revive, so a crumbled walker does not hold up the count; after a
    // second fall it does nothing.
    leave_count();
    if (type_.end == WalkerEnd::crumbles) return sleep();

    // Reached after every fall of a reviving type, so it can rise again and again, though its
    // drops come only once.
    stage_ = Stage::reviving;
    revived_ = true;
    revivetimer_ = revive_ticks;
}

// It comes back frail and worth nothing, but as keen as it fell.
void Walker::revive() {
    if (--revivetimer_ > 0) return;
    health = 1;
    basescore = bonuspoints = 0;
    body().show(1);
    spark();
    stage_ = Stage::idle;
}

} // namespace vandrel
