/*
 * Answers questions about tiles by their place in a level, and reads which cells each tile code
 * blocks. TileMap is a view of a Level that it does not own, so it sees changes made to the level
 * while it is in use. shape_shores relies on this: it picks the open water through the map and
 * writes edge pieces back into the same level.
 */
#include "server/world/tiles.hpp"

#include "records/cell_size.hpp"
#include "records/number.hpp"
#include "records/shores.hpp"

#include <fmt/format.h>
#include <toml++/toml.h>

namespace vandrel::server {
namespace {

// A cell is blocked when its middle is.
void add_covered(std::vector<Cell>& cells, double x, double y, double width, double height) {
    // The search spans 17 x 17 cells round the tile's own; whatever of a box lies further out is
    // not counted.
    constexpr int farthest = 8;
    for (int row = -farthest; row <= farthest; ++row) {
        for (int column = -farthest; column <= farthest; ++column) {
            const double across = (column + 0.5) * cell_size - x;
            const double down = (row + 0.5) * cell_size - y;
            // The far edge is left out: a box from 0 that is 1.5 cells wide covers one column, as
            // the second one's middle is at 1.5, and one of 1.6 covers two.
            if (across >= 0 && across < width && down >= 0 && down < height) cells.push_back({column, row});
        }
    }
}

std::vector<Cell> blocked_by(toml::node_view<const toml::node> tile) {
    std::vector<Cell> cells;
    if (tile["solid"].value_or(false)) {
        add_covered(cells, 0, 0, tile["size"][0].value_or(1) * cell_size, tile["size"][1].value_or(1) * cell_size);
    }
    // "solid" is either true, for the whole size in cells, or a list of boxes of x, y, width and
    // height. Indexing a boolean finds nothing, so this loop is then skipped. Boxes that overlap
    // list a cell twice.
    for (std::size_t i = 0; tile["solid"][i]; ++i) {
        const auto box = tile["solid"][i];
        add_covered(cells, box[0].value_or(0.0), box[1].value_or(0.0), box[2].value_or(0.0), box[3].value_or(0.0));
    }
    return cells;
}

// Which of a water's pieces suits a cell, as a number to add to the open water's code.
int shore_piece(const TileMap& map, Cell cell, bool deep) {
    const int water = deep ? tile::deep_water : tile::water;
    const auto dry = [&](int across, int down) { return is_bank(water, map.at(cell + Cell{across, down})); };
    const bool top = dry(0, -1), bottom = dry(0, 1), left = dry(-1, 0), right = dry(1, 0);
    // This case has to go first, or the next line would take it for a top left corner.
    if (top && bottom && left && right) return deep ? 0 : 13;
    if (top) return left ? 1 : right ? 3 : 2;
    if (bottom) return left ? 6 : right ? 8 : 7;
    if (left || right) return left ? 4 : 5;
    // Corners count only when all four sides are wet. Bank at the lower right alone gives 12, so
    // open water 400 becomes 412.
    return dry(-1, -1) ? 9 : dry(1, -1) ? 10 : dry(-1, 1) ? 11 : dry(1, 1) ? 12 : 0;
}

} // namespace

bool cut_shore(const TileMap& map, Cell cell) {
    const int code = map.at(cell);
    return cuts_shore(code, shore_quarters([&](int across, int down) {
                          return is_bank(code, map.at(cell + Cell{across, down}));
                      }));
}

bool TileMap::has(Cell cell) const {
    return within(cell.column, 0, level_.record.levelwidth - 1) && within(cell.row, 0, level_.record.levelheight - 1);
}

std::vector<Cell> TileMap::all() const {
    std::vector<Cell> cells;
    for (int row = 0; row < level_.record.levelheight; ++row) {
        for (int column = 0; column < level_.record.levelwidth; ++column) cells.push_back({column, row});
    }
    return cells;
}

std::vector<Cell> TileMap::with(int code) const {
    std::vector<Cell> cells = all();
    std::erase_if(cells, [&](Cell cell) { return at(cell) != code; });
    return cells;
}

std::vector<Cell> arrivals(const TileMap& map, bool below_finish) {
    std::vector<Cell> cells;
    for (const Cell cell : map.all()) {
        if (within(map.at(cell), tile::map_exit, tile::extra_exit2_up)) cells.push_back(cell);
        // Below a pad in the last row this cell is outside the level, where TileMap::at gives 0.
        if (map.at(cell) == tile::start_pad || (map.at(cell) == tile::finish_pad && below_finish))
            cells.push_back(cell + Cell{0, 1});
    }
    return cells;
}

Problem TileMap::problem(Cell cell, std::string_view text) const {
    return {{level_.first_row.file, level_.first_row.line + cell.row},
            fmt::format("tile {} at {},{} {}", at(cell), cell.column, cell.row, text)};
}

Catalogue read_catalogue(const std::filesystem::path& file) try {
    const toml::table table = toml::parse_file(file.string());
    Catalogue catalogue;
    if (const toml::table* tiles = table["tiles"].as_table()) {
        for (const auto& [code, tile] : *tiles) catalogue[to_int(code.str())] = blocked_by(toml::node_view(tile));
    }
    return catalogue;
} catch (const toml::parse_error& error) {
    throw Problem{{file.string(), static_cast<int>(error.source().begin.line)}, std::string(error.description())};
}

void shape_shores(Level& level) {
    const TileMap map(level);
    for (const int open : {tile::water, tile::deep_water}) {
        // with returns a finished list, so changing cells does not disturb the loop, though
        // neighbours may already hold a piece's code. Water reaches 400 + 13 = 413 at most, so
        // none is taken for deep water, 415, in the second round.
        for (const Cell cell : map.with(open)) {
            level.record.cells[map.number(cell)] += shore_piece(map, cell, open == tile::deep_water);
        }
    }
}

} // namespace vandrel::server
