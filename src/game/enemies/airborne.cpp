/*
 * Gives airborne monsters their shared bombs, wounds and death, built on the helpers of `Monster`;
 * `drop_dead` counts the kill and then removes the node.
 */
#include "game/enemies/airborne.hpp"

#include "game/play/combat.hpp"

namespace vandrel {
namespace {

constexpr int long_fall = 50;

} // namespace

void Airborne::lob_bombs(BombHabit habit) {
    // The first test keeps the timer from running at all for a kind that throws none.
    if (habit.firefreq > 0 && shoottimer_.run(game.random, habit.firefreq)) {
        lob_bomb(arena.fore, node.position(), habit.firestyle);
    }
}

void Airborne::take_hit(int power, std::string_view flinch) {
    wound(power, flinch);
    bleed(health > 0 ? 10 : 20);
    hitspark(arena.ground, node.position() + spark_lift);
    const Point above = node.position() + number_lift;
    // A kill that earns challenge points shows those in place of the damage.
    if (!award_points(above, state.powers.challengemulti)) show_damage(arena.fore, above, power);
}

void Airborne::bleed(int count) {
    blood(count, bloodtype, node.position() + Point{0, node["centerspot"].y}, long_fall);
}

void Airborne::drop_dead() {
    splats(game);
    hitspark(arena.ground, node.position() + spark_lift);
    ++state.stats.kills;
    vanish();
}

} // namespace vandrel
