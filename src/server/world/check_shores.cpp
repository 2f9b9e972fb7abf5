// Water joins its banks without a seam. The game draws every run, end and corner of a shore, and deep water's bank
// where it meets the land (records/shores.hpp); what it cannot bank is a cell with something afloat, which shows open
// water to its edges.

#include "server/world/check.hpp"

namespace vandrel::server {

void check_shores(const World& world, Problems& problems) {
    for (const auto& [name, area] : world.areas) {
        for (const auto& [code, level] : area.levels) {
            const TileMap map(level);
            for (const Cell cell : map.all()) {
                if (cut_shore(map, cell))
                    problems.push_back(map.problem(cell, "floats beside the bank, which its open water cuts straight"));
            }
        }
    }
}

} // namespace vandrel::server
