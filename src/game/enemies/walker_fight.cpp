// How a walker walks, shoots and takes a blow.

#include "game/enemies/walker.hpp"

#include "game/level/tile_table.hpp"
#include "game/play/scroll.hpp"

#include <cmath>

namespace vandrel {
namespace {

constexpr double running_speed = 6;
// How far past its step it looks for a wall, from its feet.
constexpr double probe_up = 30;
constexpr double probe_down = 10;

constexpr int firefreq = 50;
constexpr int web_style = 3;
constexpr Point muzzle{0, -20};

constexpr int fire_weapon = 5;
constexpr int ice_weapon = 6;
constexpr int knock_back_ticks = 3;
constexpr int least_knock_back = 10;

} // namespace

// Looks ahead before each step, as the scan tests just the neighbouring cell while a leg can run
// for up to three. A blocked step is not taken; the tick goes to choosing a new leg.
void Walker::walk() {
    if (leg_.movedistance > 0) {
        const Direction way = movecode_ = leg_.moving;
        if (type_.funguy && speed_ > running_speed) body().show("run" + std::string(to_word(way)));
        else body().show(static_cast<int>(way));

        // At speed 2, a walker going up looks 32 beyond its place, and one going down 12.
        const double reach = way == Direction::up ? probe_up : way == Direction::down ? probe_down : node.width() / 2;
        const Point probe = current + unit_step(way) * (speed_ + reach);
        last_step_ = unit_step(way) * speed_;
        if (arena.in_wall(probe) || arena.in_water(probe)) {
            areascan();
        } else {
            node.move_to(node.position() + last_step_);
            leg_.movedistance -= speed_;
        }
    }
    if (leg_.movedistance <= 0) areascan();
}

void Walker::areascan() {
    current = on_screen();
    const auto open = OpenSides::where([this](Direction side) {
        // The tests work in screen places, so the cell is scaled as the ground is.
        const Point next_cell = current + unit_step(side) * (cell_size * arena.ground.scale_x);
        return !arena.in_wall(next_cell) && !arena.in_water(next_cell) && !arena.lava.hits(next_cell);
    });
    leg_.areascan(game.random, type_.smarts, to_knight(), open);
}

void Walker::knock_back(Point before_step) {
    if (hitslide_ == 0) return;
    // A blocked tick still uses up one of the three. After a blow of power 10 each open tick moves
    // it 20 away from the knight, 60 in all.
    --hitslide_;
    const Point behind = before_step - last_step_;
    if (!arena.in_wall(behind) && !arena.in_water(behind)) node.move_to(node.position() - hit_);
}

void Walker::shoot() {
    if (type_.shot == WalkerShot::none) return;
    // The timer starts again whether or not a shot follows, so fire held back by rain is lost and
    // not delayed.
    const bool due = shoottimer_.run(game.random, firefreq);
    if (type_.shot == WalkerShot::shock && shoottimer_.left == ShootTimer::warning) {
        game.play(Sound::electrofx);
        node["electroglow"].play(1);
    }
    if (!due) return;

    const Point at = node.position();
    const bool dry = state.clock.weather != Weather::rain;
    if (type_.shot == WalkerShot::ice_patch) arena.ground["ice"].add("IceDropped", at).set_scale(2);
    else if (type_.shot == WalkerShot::shock) arena.fore.add("ElectroShock", at + muzzle);
    else if (type_.shot == WalkerShot::web) shoot_fireball(game, at + muzzle, web_style, movecode_);
    else if (type_.shot == WalkerShot::fire_patch && dry) arena.ground["back"].add("FireDropped", at).set_scale(1.5);
    else if (type_.shot == WalkerShot::fireball && dry) {
        game.play(Sound::fireballshot);
        shoot_fireball(game, at + muzzle, type_.firestyle, movecode_);
    }
}

// The weapon in the knight's hand decides, whatever dealt the blow.
int Walker::against_element(int power) const {
    const int weapon = state.stats.weaponnumber;
    if (type_.element == WalkerElement::none || (weapon != fire_weapon && weapon != ice_weapon)) return power;
    // Like against like does 1, and the opposite ends it: a fire walker takes 1 from weapon 5 and
    // 100 from weapon 6.
    return (type_.element == WalkerElement::fire) == (weapon == fire_weapon) ? 1 : overwhelming;
}

void Walker::enemyhit(Blow blow) {
    // Every blow makes it keener and quicker.
    type_.smarts += 0.1;
    // `freeze` carries this into `speed_` on the next tick.
    type_.speed += 0.2;
    const int power = against_element(blow.power);
    wound(power, "flinch");
    bleed(10);
    leg_.movedistance = 0;

    const double angle = std::atan2(to_knight().y, to_knight().x);
    // Its length is 10 plus the power. A blow of 10 with the knight (30, 40) away gives (12, 16),
    // which `knock_back` subtracts from the place.
    hit_ = Point{std::cos(angle), std::sin(angle)} * (least_knock_back + power);
    spark();
    const Point above = node.position() + number_lift;
    // The damage number is left out for a scored kill, for a blow that ends it outright and for
    // one of no power, such as `killall` deals.
    if (!award_points(above, state.powers.challengemulti) && power != overwhelming && power != 0) {
        show_damage(arena.fore, above, power);
    }

    if (health > 0) {
        // The slide begins on the next tick, since `act` calls `knock_back` before it takes the
        // blows.
        hitslide_ = knock_back_ticks;
    } else {
        bleed(10);
        // Only the stage changes here; on the next tick `dead` has `fall` pick the way it goes
        // down.
        stage_ = Stage::struck_down;
    }
}

void Walker::bleed(int count, bool from_feet) {
    if (type_.bloodtype == 0) return;
    blood(count, type_.bloodtype, node.position() - Point{0, from_feet ? 3 : node.height() / 2});
}

} // namespace vandrel
