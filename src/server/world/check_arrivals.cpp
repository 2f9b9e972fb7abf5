// Wherever the knight arrives he gets a moment to look round: no enemy stands at his side, and a boss is in view.

#include "server/world/check.hpp"

#include <fmt/format.h>

#include <cstdlib>

namespace vandrel::server {
namespace {

constexpr int cell_size = 64;
// The enemies of the seven by seven cells round an arrival would reach him while the title sign still covers the view.
constexpr int clear_cells = 3;

// What the screen shows round the knight's feet, in the level's points: he stands at 512,400 of the 1024 x 768
// screen, and the level is drawn 1.1 times as large (assets/art/sizes.clips).
constexpr double scale = 1.1;
constexpr double view_left = 512 / scale, view_right = 512 / scale, view_up = 400 / scale, view_down = 368 / scale;
// A boss's body round the corner of its cell (`BossFrame` in assets/art/enemies/bosses.clips).
constexpr double boss_left = 88, boss_right = 88, boss_up = 90, boss_down = 60;

bool is_boss(int code) {
    return within(code, 1000, 1002);
}

bool near(Cell one, Cell other) {
    return std::abs(one.column - other.column) <= clear_cells && std::abs(one.row - other.row) <= clear_cells;
}

// The knight arrives on the middle of a cell; a boss stands on the corner of its own.
bool in_view(Cell arrival, Cell boss) {
    const double across = boss.column * cell_size - (arrival.column + 0.5) * cell_size;
    const double down = boss.row * cell_size - (arrival.row + 0.5) * cell_size;
    return across - boss_left >= -view_left && across + boss_right <= view_right && down - boss_up >= -view_up &&
           down + boss_down <= view_down;
}

void check_level(const Level& level, const std::string& place, bool below_finish, Problems& problems) {
    const TileMap map(level);
    const std::vector<Cell> ways_in = arrivals(map, below_finish);
    const auto fault = [&](Cell cell, std::string_view text) {
        Problem problem = map.problem(cell, text);
        problem.text = place + ": " + problem.text;
        problems.push_back(std::move(problem));
    };
    for (const Cell cell : map.all()) {
        const int code = map.at(cell);
        if (!is_monster(code)) continue;
        for (const Cell arrival : ways_in) {
            if (near(arrival, cell)) {
                fault(cell, fmt::format("stands within {} cells of {},{}, where the knight arrives", clear_cells,
                                        arrival.column, arrival.row));
            } else if (is_boss(code) && !in_view(arrival, cell)) {
                fault(cell,
                      fmt::format("is out of view from {},{}, where the knight arrives", arrival.column, arrival.row));
            }
        }
    }
}

} // namespace

void check_arrivals(const World& world, Problems& problems) {
    const std::set<const Level*> below_finish = entered_below_finish(world);
    for (const auto& [name, area] : world.areas) {
        for (const auto& [code, level] : area.levels)
            check_level(level, fmt::format("{} {}", name, code), below_finish.contains(&level), problems);
    }
}

} // namespace vandrel::server
