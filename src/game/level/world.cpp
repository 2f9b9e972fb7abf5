#include "game/level/world.hpp"

#include "game/level/tile_table.hpp"

#include <algorithm>

namespace vandrel {
namespace {

constexpr std::string_view world_nodes[] = {"ground", "fore", "casing"};

// The sheet and the guards allow more than a cell's width for each cell, so that they overlap every edge.
constexpr double cover_per_cell = 70;
constexpr double guard_inset = 10;
constexpr double guard_overhang = 400;

// Until the build has found his start spot, the knight waits where nothing in the level can notice or touch him.
constexpr Point waiting_spot{-5000, -5000};

void lay_guards(Node& layer, const LevelRecord& level, double top_and_left_extra) {
    const double columns = std::max(level.levelwidth, 0);
    const double rows = std::max(level.levelheight, 0);
    const double across = columns * cover_per_cell + 2 * guard_overhang;
    const double down = rows * cover_per_cell + 2 * guard_overhang;

    layer["topguard"].move_to({-guard_overhang, guard_inset}).set_width(across + top_and_left_extra);
    layer["bottomguard"].move_to({-guard_overhang, rows * cell_size - guard_inset}).set_width(across);
    layer["leftguard"].move_to({guard_inset, -guard_overhang}).set_height(down + top_and_left_extra);
    layer["rightguard"].move_to({columns * cell_size - guard_inset, -guard_overhang}).set_height(down);
}

} // namespace

void lay_out_world(Game& game) {
    LevelRecord& level = game.state.level;
    level.levelmax = std::max(level.levelwidth, level.levelheight);
    const double side = level.levelmax * cover_per_cell;
    game["ground.groundcolor"].show(level.levelground).crop = Rect{0, 0, side, side};

    lay_guards(game["ground.walls"], level, 0);
    lay_guards(game["ground.walls2"], level, 0);
    lay_guards(game["casing"], level, guard_overhang);

    const double scale = game.stage.library().number("knight_scale");
    game["player"].set_scale(scale);
    for (const std::string_view name : world_nodes) game[name].set_scale(scale);
    put_knight_at(game, waiting_spot);
}

void put_knight_at(Game& game, Point in_world) {
    const Point origin = game["player"].position() - in_world * game["ground"].scale_x;
    for (const std::string_view name : world_nodes) game[name].move_to(origin);
    game["ground.playershadow"].move_to(in_world);
}

} // namespace vandrel
