/*
 * Scrolls the title's landscape by moving nodes a fixed distance on each call. The strips of a row
 * form an endless belt, because one that has left on the left is put back at the right end.
 */
#include "game/accounts/title_scenery.hpp"

#include "game/shell/game.hpp"

namespace vandrel {
namespace {

struct StripRow {
    const char* name;
    double speed;
};

constexpr double wall_speed = 2;
constexpr double mushroom_speed = 3; // along the wall
constexpr StripRow rows[]{{"fr", wall_speed}, {"a", 1.25}, {"b", 0.75}, {"c", 0.5}, {"d", 0.25}};

constexpr int strips_in_row = 7;
constexpr double strip_width = 300;
constexpr double out_of_sight = -2 * strip_width;

} // namespace

void movepictures(Game& game) {
    for (const auto& [name, speed] : rows) {
        for (int n = 1; n <= strips_in_row; ++n) {
            Node& strip = game[name + std::to_string(n)];
            // Seven strips of 300 make a belt of 2100, so a strip at -601 jumps to 1499 before its
            // step. While unloadall is set nothing wraps, and the rows run out.
            if (strip.x < out_of_sight && !game.state.play.unloadall) strip.x += strips_in_row * strip_width;
            strip.x -= speed;
        }
    }
    game["grudge"].x -= wall_speed;
    game["grudge.shroomba1"].x -= mushroom_speed;
    game["grudge.shroomba2"].x -= mushroom_speed;
}

} // namespace vandrel
