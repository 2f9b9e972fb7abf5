#include "game/level/world.hpp"

#include "game/level/tile_table.hpp"

#include <algorithm>
#include <string>

namespace vandrel {
namespace {

constexpr std::string_view world_nodes[] = {"ground", "fore", "casing"};

// The sheet and the guards allow more than a cell's width for each cell, so that they overlap every edge.
constexpr double cover_per_cell = 70;
constexpr double guard_inset = 10;
constexpr double guard_overhang = 400;

// Beyond the widest or tallest window's edge, with the knight at the level's edge.
constexpr double scenery_depth = 2400;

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

// The label of the scenery's look that suits the level: its area's and ground's, its area's, or its ground's.
std::string scenery_kind(const LevelRecord& level, const Node& look) {
    if (level.leveltype == yard_level) return "fences";
    const std::string area = level.areaname;
    const std::string ground = std::to_string(level.levelground);
    for (const std::string& label : {area + "." + ground, area}) {
        if (!area.empty() && look.has_label(label)) return label;
    }
    // A ground out of range shows the nearest on the sheet; here the meadow will do.
    return look.has_label("ground" + ground) ? "ground" + ground : "ground1";
}

// Cuts each band of the scenery to its side of the level. The top and bottom bands take the corners.
void lay_scenery(Node& scenery, const LevelRecord& level) {
    const double across = 1.0 * std::max(level.levelwidth, 0) * cell_size;
    const double down = 1.0 * std::max(level.levelheight, 0) * cell_size;
    const double depth = scenery_depth;
    const std::pair<std::string_view, Rect> bands[] = {
        {"top", {-depth, -depth, across + 2 * depth, depth}},
        {"bottom", {-depth, down, across + 2 * depth, depth}},
        {"left", {-depth, 0, depth, down}},
        {"right", {across, 0, depth, down}},
    };
    const std::string kind = scenery_kind(level, scenery["top"]);
    for (const auto& [side, band] : bands) {
        Node& look = scenery[side];
        look.show(kind).crop = band;
    }
}

} // namespace

void lay_out_world(Game& game) {
    LevelRecord& level = game.state.level;
    level.levelmax = std::max(level.levelwidth, level.levelheight);
    const double side = level.levelmax * cover_per_cell;
    game["ground.groundcolor"].show(level.levelground).crop = Rect{0, 0, side, side};
    lay_scenery(game["ground.scenery"], level);
    lay_scenery(game["ground.scenerylights"], level);

    lay_guards(game["ground.walls"], level, 0);
    lay_guards(game["ground.walls2"], level, 0);
    lay_guards(game["casing"], level, guard_overhang);
    // The casing's guards reach past the corners; the shadow that they cast falls on the level alone.
    game["casing"].crop =
        Rect{0, 0, 1.0 * std::max(level.levelwidth, 0) * cell_size, 1.0 * std::max(level.levelheight, 0) * cell_size};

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
