// A run of floor shows no hole where an object hides itself on it. The game lays the floor that runs on round such an
// object under it (records/floors.hpp); what it cannot mend is an object between two floors, of which it lays one.

#include "records/floors.hpp"
#include "server/world/check.hpp"

#include <fmt/format.h>

namespace vandrel::server {

void check_hidden_floors(const World& world, Problems& problems) {
    for (const auto& [name, area] : world.areas) {
        for (const auto& [code, level] : area.levels) {
            const TileMap map(level);
            for (const Cell cell : map.all()) {
                const FloorBeneath beneath = floor_beneath(map.at(cell), [&](int across, int down) {
                    return map.at(cell + Cell{across, down});
                });
                if (!beneath.torn) continue;
                problems.push_back(map.problem(
                    cell, fmt::format("hides itself where two floors meet, and leaves a hole in one of them: the "
                                      "game lays only tile {} under it",
                                      beneath.floor)));
            }
        }
    }
}

} // namespace vandrel::server
