// A monster stands on open ground, where the knight can come to strike it.

#include "server/world/check.hpp"

#include <fmt/format.h>

namespace vandrel::server {
namespace {

void check_level_standing(const Level& level, const Catalogue& catalogue, Problems& problems) {
    const TileMap map(level);
    // The cell of the piece that blocks each cell beside its own: a canopy or a building over its neighbours.
    std::map<Cell, Cell> covered;
    for (const Cell cell : map.all()) {
        const auto tile = catalogue.find(map.at(cell));
        if (tile == catalogue.end()) continue;
        for (const Cell offset : tile->second) {
            if (offset != Cell{} && map.has(cell + offset)) covered.try_emplace(cell + offset, cell);
        }
    }
    for (const Cell cell : map.all()) {
        const auto cover = covered.find(cell);
        if (!is_monster(map.at(cell)) || cover == covered.end()) continue;
        const Cell piece = cover->second;
        problems.push_back(map.problem(cell, fmt::format("stands under tile {} at {},{}, where nothing can stand",
                                                         map.at(piece), piece.column, piece.row)));
    }
}

} // namespace

void check_standing(const World& world, const Catalogue& catalogue, Problems& problems) {
    for (const auto& [name, area] : world.areas) {
        for (const auto& [code, level] : area.levels) check_level_standing(level, catalogue, problems);
    }
}

} // namespace vandrel::server
