#include "game/level/world.hpp"

#include "game/level/tile_table.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <tuple>

namespace vandrel {
namespace {

constexpr std::string_view world_nodes[] = {"ground", "fore", "casing", "lights"};

// The guards allow more than a cell's width for each cell, so that they overlap every edge.
constexpr double cover_per_cell = 70;
constexpr double guard_inset = 10;
constexpr double guard_overhang = 400;

// Beyond the widest or tallest window's edge, with the knight at the level's edge.
constexpr double scenery_depth = 2400;
// The largest square of scenery, in which the smaller fit whole (scenery.clips).
constexpr double scenery_square = 1024;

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

// The label of the scenery's look that suits the level: a town's own, its area's and ground's, its area's, or its
// ground's.
std::string scenery_kind(const LevelRecord& level, const Node& look) {
    if (level.leveltype == yard_level) return "fences";
    const std::string area = level.areaname;
    const std::string ground = std::to_string(level.levelground);
    for (const std::string& label : {area + "_" + std::to_string(level.levelcode), area + "." + ground, area}) {
        if (!area.empty() && look.has_label(label)) return label;
    }
    // A ground out of range shows the nearest on the sheet; here the meadow will do.
    return look.has_label("ground" + ground) ? "ground" + ground : "ground1";
}

// Whether the look is open water, which meets a level across a shore.
bool open_water(Node& look, const std::string& kind) {
    const int picture = look.show(kind).picture();
    const bool water = look.show("water").picture() == picture;
    look.show(picture);
    return water;
}

// Rings the level with the water's shore, in the cells just beyond its edges: runs along the sides and a corner at each
// corner, their banks on the level's edge.
void lay_shore(Node& shore, double across, double down) {
    const double cell = cell_size;
    shore["top"].move_to({0, -cell}).crop = Rect{0, 0, across, cell};
    shore["bottom"].move_to({0, down}).crop = Rect{0, 0, across, cell};
    shore["left"].move_to({-cell, 0}).crop = Rect{0, 0, cell, down};
    shore["right"].move_to({across, 0}).crop = Rect{0, 0, cell, down};
    shore["topleft"].move_to({-cell, -cell});
    shore["topright"].move_to({across, -cell});
    shore["bottomleft"].move_to({-cell, down});
    shore["bottomright"].move_to({across, down});
}

// Where the two parts of the band above or below the level join: on a line that no piece crosses in either. Besides
// the squares' edges, none crosses the lines at these points into a square (tools/art/scenery), and every multiple of
// a cell but two and four cells is one of them less another, so a line is found within the first square of the band.
double join_of_parts(double from, double to) {
    constexpr std::array<double, 5> clear{0, 64, 192, 448, 704};
    const auto on_clear = [&clear](double at) {
        const double into = std::fmod(std::fmod(at, scenery_square) + scenery_square, scenery_square);
        return std::find(clear.begin(), clear.end(), into) != clear.end();
    };
    for (double at = from; at <= std::min(to, from + scenery_square); at += cell_size) {
        if (on_clear(at - from) && on_clear(at - to)) return at;
    }
    return from;
}

// Where open water meets a level of sand, the sand runs on into a beach this deep beyond each edge, which
// tools/art/scenery draws: along each side a part from each corner, where the land lies as it does at the corners,
// joined where it lies so in both, as the bands of scenery are; and a round of sand at each corner.
constexpr double beach_depth = 192;

void lay_beach(Node& shore, double across, double down) {
    // Each part reaches a little over the level's edge and the parts beside it, so that no line of water shows
    // between them; the sand there is the level's own.
    constexpr double over = 4;
    const double deep = beach_depth;
    const double across_join = join_of_parts(0, across), down_join = join_of_parts(0, down);
    const double first = across_join + 2 * over, last = across - across_join + 2 * over;
    const double upper = down_join + 2 * over, lower = down - down_join + 2 * over;
    const std::tuple<std::string_view, Point, Rect> parts[] = {
        {"top", {0, -deep}, {-over, 0, first, deep + over}},
        {"topend", {across, -deep}, {across_join - across - over, 0, last, deep + over}},
        {"bottom", {0, down}, {-over, -over, first, deep + over}},
        {"bottomend", {across, down}, {across_join - across - over, -over, last, deep + over}},
        {"left", {-deep, 0}, {0, -over, deep + over, upper}},
        {"leftend", {-deep, down}, {0, down_join - down - over, deep + over, lower}},
        {"right", {across, 0}, {-over, -over, deep + over, upper}},
        {"rightend", {across, down}, {-over, down_join - down - over, deep + over, lower}},
    };
    for (const auto& [name, at, crop] : parts) shore[name].move_to(at).crop = crop;
    shore["topleft"].move_to({-deep, -deep});
    shore["topright"].move_to({across, -deep});
    shore["bottomleft"].move_to({-deep, down});
    shore["bottomright"].move_to({across, down});
}

// Cuts each band of the scenery to its side of the level; the bands beside the level take the corners. The squares of
// scenery are laid from a corner of the world at a multiple of the largest, and no piece crosses a square's edge, so
// each band is moved by whole cells until the edge that it shares with the level is an edge of its squares: no piece
// is cut there. Above and below, the part that meets the left band has the squares' edge there, and the part that
// meets the right band has it there. Where open water lies beyond, its shore rings the level, and the bands lie
// unmoved, so that the waves run on from one band into the next: the water has nothing that the shore lets be cut.
void lay_scenery(Node& scenery, const LevelRecord& level) {
    const double across = 1.0 * std::max(level.levelwidth, 0) * cell_size;
    const double down = 1.0 * std::max(level.levelheight, 0) * cell_size;
    const double depth = scenery_depth;
    const std::string kind = scenery_kind(level, scenery["top"]);
    const bool ashore = open_water(scenery["top"], kind);
    const auto edge = [ashore](double at) { return ashore ? 0 : std::fmod(at, scenery_square); };
    const double join = join_of_parts(0, across);
    const std::tuple<std::string_view, Rect, Point> bands[] = {
        {"top", {0, -depth, join, depth}, {}},
        {"topend", {join, -depth, across - join, depth}, {edge(across), 0}},
        {"bottom", {0, down, join, depth}, {0, edge(down)}},
        {"bottomend", {join, down, across - join, depth}, {edge(across), edge(down)}},
        {"left", {-depth, -depth, depth, down + 2 * depth}, {}},
        {"right", {across, -depth, depth, down + 2 * depth}, {edge(across), 0}},
    };
    for (const auto& [side, band, shift] : bands) {
        Node& look = scenery[side];
        look.show(kind).move_to(shift);
        look.crop = Rect{band.x - shift.x, band.y - shift.y, band.width, band.height};
    }
    // The lights over the look have no shore of their own.
    Node* shore = scenery.find("shore");
    if (!shore) return;
    const std::string ground = "ground" + std::to_string(level.levelground);
    const bool beach = ashore && shore->has_label(ground);
    shore->show(beach ? ground : ashore ? "water" : "none");
    if (beach) {
        lay_beach(*shore, across, down);
    } else if (ashore) {
        lay_shore(*shore, across, down);
    }
}

} // namespace

int walls_beyond(Game& game) {
    // The looks of wall tops, and the blocks whose tops they are.
    constexpr std::pair<std::string_view, int> walls[] = {{"walls", 10}, {"sewer", 30}, {"palace", 30}};
    Node& look = game["ground.scenery.top"];
    const int shown = look.picture();
    int set = 0;
    for (const auto& [kind, first] : walls) {
        if (look.show(std::string(kind)).picture() == shown) set = first;
    }
    look.show(shown);
    return set;
}

void lay_out_world(Game& game) {
    LevelRecord& level = game.state.level;
    level.levelmax = std::max(level.levelwidth, level.levelheight);
    // The level's ground goes on under the scenery, so that the two are one where they meet.
    const double across = 1.0 * std::max(level.levelwidth, 0) * cell_size;
    const double down = 1.0 * std::max(level.levelheight, 0) * cell_size;
    game["ground.groundcolor"].show(level.levelground).crop =
        Rect{-scenery_depth, -scenery_depth, across + 2 * scenery_depth, down + 2 * scenery_depth};
    lay_scenery(game["ground.scenery"], level);
    lay_scenery(game["ground.scenerylights"], level);
    lay_scenery(game["lights.scenerylights"], level);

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
