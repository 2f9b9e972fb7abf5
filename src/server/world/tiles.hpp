#pragma once

#include "records/shores.hpp"
#include "server/world/world.hpp"

#include <array>

// What the world's rules need to know of tile codes. assets/tiles.toml names them all.
namespace vandrel::server {

namespace tile {
inline constexpr int red_block = 200; // then blue and green, as with switches, locks and keys
inline constexpr int red_switch = 203;
inline constexpr int red_lock = 207;
inline constexpr int monster_gate = 213;
inline constexpr int pad_gate = 214;
inline constexpr int first_pad = 215;
inline constexpr int purple_coin = 220;
inline constexpr int coin_gate = 221;
inline constexpr int first_sign = 222;
inline constexpr int red_teleporter = 225;
inline constexpr int first_chest = 228;
inline constexpr int last_chest = 242;
inline constexpr int start_pad = 259;
inline constexpr int finish_pad = 260;
inline constexpr int delivery_pad = 263;
inline constexpr int prize_portal = 299;
inline constexpr int first_cart_switch = 313;
inline constexpr int first_cart_spot = 316;
inline constexpr int first_launcher = 323; // then left, up and down
inline constexpr int ice = 339;
inline constexpr int map_exit = 340;
inline constexpr int exit_up = 341; // then left, down and right
inline constexpr int test_spot = 345;
inline constexpr int extra_exit1 = 346;
inline constexpr int extra_exit2 = 347;
inline constexpr int extra_exit2_up = 348;
inline constexpr int trash_spot = 350;
inline constexpr int water = 400;
inline constexpr int deep_water = 415;
inline constexpr int last_deep_water = 429;
inline constexpr int first_mat = 494;
inline constexpr int villager_spot = 499;
inline constexpr int quarry = 601;
inline constexpr int red_key = 602;
inline constexpr int duck = 615;
inline constexpr int star_shard = 654;
inline constexpr int heart = 798;
inline constexpr int gem = 799;
} // namespace tile

constexpr bool within(int code, int first, int last) {
    return code >= first && code <= last;
}

constexpr bool is_exit(int code) {
    return within(code, tile::map_exit, tile::extra_exit2_up) && code != tile::test_spot;
}

constexpr bool is_chest(int code) {
    return within(code, tile::first_chest, tile::last_chest);
}

// Those that a monster gate counts: not spider drops or fire wheels.
constexpr bool is_monster(int code) {
    return within(code, 901, 1002) && code != 929 && !within(code, 941, 943);
}

// Walkers without a kind of their own. By day they have no health and never wake, yet a monster gate counts them.
constexpr bool is_gloom(int code) {
    return within(code, 912, 913) || within(code, 918, 919) || code == 924 || within(code, 938, 940) ||
           within(code, 944, 949);
}

// Pick-ups that show an item but give nothing: the party ball, the two parties and the soap bubble.
constexpr bool is_curio(int code) {
    return within(code, 616, 618) || code == 631;
}

// How far a launcher throws the knight: from the middle of its cell, 30 ticks of 12 pixels on a ground drawn 1.1 times
// as large, some 5.1 cells, so that he comes down in the fifth cell on.
inline constexpr int flight_cells = 5;

struct Cell {
    int column = 0;
    int row = 0;

    Cell operator+(Cell step) const { return {column + step.column, row + step.row}; }
    auto operator<=>(const Cell&) const = default;
};

// Where a launcher sets the knight down.
inline Cell landing_of(Cell launcher, int code) {
    constexpr std::array<Cell, 4> ways{{{1, 0}, {-1, 0}, {0, -1}, {0, 1}}};
    const Cell way = ways[static_cast<std::size_t>(code - tile::first_launcher)];
    return launcher + Cell{way.column * flight_cells, way.row * flight_cells};
}

// In the order of the side exits.
inline constexpr std::array<Cell, 4> sides{{{0, -1}, {-1, 0}, {0, 1}, {1, 0}}};

// A level's cells by column and row.
class TileMap {
public:
    explicit TileMap(const Level& level) : level_(level) {}

    bool has(Cell cell) const;
    // 0 outside the level.
    int at(Cell cell) const { return has(cell) ? level_.record.cells[number(cell)] : 0; }
    int number(Cell cell) const { return cell.row * level_.record.levelwidth + cell.column + 1; }
    std::vector<Cell> all() const;
    std::vector<Cell> with(int code) const;
    int count(int code) const { return static_cast<int>(with(code).size()); }

    // A fault at the line of the map that holds the cell.
    Problem problem(Cell cell, std::string_view text) const;

private:
    const Level& level_;
};

// Where the knight can arrive: on an exit or the test spot, below a start pad, and below a finish pad where a course or
// a run ends.
std::vector<Cell> arrivals(const TileMap& map, bool below_finish);

// For each code that builds something, the cells that it blocks, counted from its own.
using Catalogue = std::map<int, std::vector<Cell>>;

// Throws a Problem when the file cannot be read.
Catalogue read_catalogue(const std::filesystem::path& file);

// A rectangle in points, round an origin.
struct Box {
    double x = 0, y = 0, width = 0, height = 0;
};

// What the art decides of the view: where the knight stands on the game's 1024 x 768 screen and how much larger the
// level is drawn (assets/art/sizes.clips), and the body of a boss round the corner of its cell (`BossFrame` in
// assets/art/enemies/bosses.clips).
struct ArtSizes {
    static constexpr double screen_width = 1024, screen_height = 768;

    double knight_x = 0, knight_y = 0, scale = 1;
    Box boss;
};

// Throws a Problem when the art lacks them.
ArtSizes read_art_sizes(const std::filesystem::path& art_folder);

// Gives open water and open deep water the edge and corner pieces that their neighbours ask for.
void shape_shores(Level& level);

// Whether the game shows a cell of water with less bank than the cells round it ask for, as it shows something afloat
// beside the bank: the eye then sees the cell's square.
bool cut_shore(const TileMap& map, Cell cell);

} // namespace vandrel::server
