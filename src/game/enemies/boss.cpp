// How a boss walks and attacks.

#include "game/enemies/boss.hpp"

#include "game/level/tile_table.hpp"
#include "game/play/scroll.hpp"

namespace vandrel {
namespace {

constexpr double smarts = 0.7;
constexpr int touch_power = 10;
constexpr int probes_each_way = 3;

constexpr int most_monsters = 40;
constexpr double spawn_chance = 0.3;
constexpr int bomb_interval = 10;
constexpr int bomb_style = 3;

// Left, right, down and up are pictures 1 to 4.
int walking_picture(Direction way) {
    return way == Direction::left ? 1 : way == Direction::right ? 2 : way == Direction::down ? 3 : 4;
}

} // namespace

void Boss::tick() {
    if (state.play.unloadall) return node.remove();
    if (health_ > 0) going();
    else dead();
}

void Boss::going() {
    current = on_screen();
    // The stopwatch stops the pose and the feet, but attacks, hits and the hurt of touching go on.
    const bool frozen = state.powers.stopwatch > 0;
    Node& pose = node["flinch.pose"];
    if (frozen) pose.stop();
    else pose.play();
    if (state.play.paused()) return;

    attack();
    walk(frozen ? 0 : kind_.speed);
    if (invincible > 0) --invincible;
    // Comes after the countdown of `invincible`, so a boss can be struck on the very tick that it
    // reaches 0.
    hitzones();
    touch_hurt(node["thecore"], touch_power);
}

// Takes one step along the current leg. A blocked side or a spent distance makes `areascan` choose
// a new leg, which is first walked on the next tick.
void Boss::walk(double speed) {
    if (leg_.movedistance > 0) {
        if (!kind_.skull()) node.show(walking_picture(leg_.moving));
        if (side_is_free(leg_.moving)) {
            node.move_to(node.position() + unit_step(leg_.moving) * speed);
            leg_.movedistance -= speed;
        } else {
            areascan();
        }
    }
    if (leg_.movedistance <= 0) areascan();
}

// Probes a line along that side, well clear of the body. Only `walls` stops a boss.
bool Boss::side_is_free(Direction side) const {
    const Node& sizer = node["sizer"];
    const double xwidth = sizer.width() / 2 + cell_size * arena.ground.scale_x;
    const double xheight = sizer.height() / 2 + cell_size / 2;
    const Point way = unit_step(side);
    const Point middle = current + Point{way.x * xwidth, way.y * xheight};
    // The probes run across the direction of travel, from one corner to the other. Going right
    // with an `xheight` of 60, they lie 20 apart, at -60, -40, -20, 0, 20, 40 and 60.
    const Point spacing = Point{way.y * xwidth, way.x * xheight} * (1.0 / probes_each_way);

    for (int probe = -probes_each_way; probe <= probes_each_way; ++probe) {
        if (arena.walls.hits(middle + spacing * probe)) return false;
    }
    return true;
}

void Boss::areascan() {
    // The step just taken may have moved the node, so the point is read again before the sides are
    // probed.
    current = on_screen();
    const auto open = OpenSides::where([this](Direction side) { return side_is_free(side); });
    leg_.areascan(game.random, smarts, to_knight(), open, true);
}

void Boss::attack() {
    const bool room = state.play.totalmonsters < most_monsters;
    const bool throws = kind_.volley > 0;
    // A boss without bombs that finds no room leaves the timer below zero, and sheds on the first
    // tick that has room. One with bombs throws instead.
    if (--createtimer_ < 0 && (room || throws)) {
        createtimer_ = kind_.createtimer(game.random);
        if (room && (!throws || game.random.chance(spawn_chance))) {
            createblobs();
        } else {
            // The first bomb goes at once and the rest as the timer passes multiples of 10. A
            // volley of 30 throws three, the later two at 20 and 10; 0 is excluded. A volley of 50
            // throws five.
            createbombtimer_ = kind_.volley;
            createbomb();
        }
    }
    if (--createbombtimer_ > 0 && createbombtimer_ % bomb_interval == 0) createbomb();
}

// Room was tested once for the whole brood, so 39 monsters can become 43. Each one added is
// counted here by hand, to match the count that it gives back when it goes.
void Boss::createblobs() {
    const auto zone = [this](const char* name) { return node.position() + node[name].position(); };
    if (kind_.skull()) {
        for (const Point at : {zone("zone6"), zone("zone3"), Point{zone("zone3").x, zone("zone5").y}}) {
            // Picture 2 of `wakeup` rouses the bat without waiting for the knight to come near.
            arena.fore["backs"].add("Enemy51", 1, at)["wakeup"].show(2);
            ++state.play.totalmonsters;
        }
        return;
    }
    for (const char* name : {"zone3", "zone4", "zone5", "zone6"}) {
        arena.ground["enemies"].add("Enemy1", kind_.minion, zone(name));
        ++state.play.totalmonsters;
    }
}

void Boss::createbomb() {
    game.play(Sound::fireballtossed);
    // The skull throws from either of two zones, the others from their own point.
    const Point from = kind_.skull() ? node[game.random.pick({"zone3", "zone5"})].position() : Point{};
    lob_bomb(arena.fore, node.position() + from, bomb_style);
}

} // namespace vandrel
