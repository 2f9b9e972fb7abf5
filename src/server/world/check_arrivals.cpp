// Wherever the knight arrives he gets a moment to look round: no enemy stands at his side, and a boss is in view.

#include "records/cell_size.hpp"
#include "server/world/check.hpp"

#include <fmt/format.h>

#include <cstdlib>

namespace vandrel::server {
namespace {

// The enemies of the seven by seven cells round an arrival would reach him while the title sign still covers the view.
constexpr int clear_cells = 3;

bool is_boss(int code) {
    return within(code, 1000, 1002);
}

bool near(Cell one, Cell other) {
    return std::abs(one.column - other.column) <= clear_cells && std::abs(one.row - other.row) <= clear_cells;
}

// The knight arrives on the middle of a cell; a boss stands on the corner of its own. The screen shows the level round
// his feet, drawn larger by the scale.
bool in_view(Cell arrival, Cell boss, const ArtSizes& art) {
    const double across = (boss.column * cell_size - (arrival.column + 0.5) * cell_size) * art.scale;
    const double down = (boss.row * cell_size - (arrival.row + 0.5) * cell_size) * art.scale;
    const Box& body = art.boss;
    return across + body.x * art.scale >= -art.knight_x &&
           across + (body.x + body.width) * art.scale <= ArtSizes::screen_width - art.knight_x &&
           down + body.y * art.scale >= -art.knight_y &&
           down + (body.y + body.height) * art.scale <= ArtSizes::screen_height - art.knight_y;
}

void check_level(const Level& level, const std::string& place, bool below_finish, const ArtSizes& art,
                 Problems& problems) {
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
            } else if (is_boss(code) && !in_view(arrival, cell, art)) {
                fault(cell,
                      fmt::format("is out of view from {},{}, where the knight arrives", arrival.column, arrival.row));
            }
        }
    }
}

} // namespace

void check_arrivals(const World& world, const ArtSizes& art, Problems& problems) {
    const std::set<const Level*> below_finish = entered_below_finish(world);
    for (const auto& [name, area] : world.areas) {
        for (const auto& [code, level] : area.levels)
            check_level(level, fmt::format("{} {}", name, code), below_finish.contains(&level), art, problems);
    }
}

} // namespace vandrel::server
