/*
 * Looks up levels, areas and stores in a loaded World, giving null for what is not there.
 */
#include "server/world/world.hpp"

#include <algorithm>

namespace vandrel::server {
namespace {

// The game adds the map spot that a flight starts from to the store's number.
bool flies_as(int store, int asked) {
    // The caller never passes an asked number below the store's, or a negative spot would match.
    // Store 8200 answers to 8207 and 8305, but not to 8250.
    const int spot = asked - store;
    return store >= 8000 && store < 9000 && (spot <= 15 || (spot >= 101 && spot <= 110));
}

} // namespace

bool Level::has_tile(int code) const {
    return std::ranges::find(record.cells, code) != record.cells.end();
}

AreaString Area::record() const {
    AreaString area;
    for (const auto& [code, level] : levels) area.zones[code] = level.minimap;
    return area;
}

const Area* World::area(std::string_view name) const {
    const auto found = areas.find(name);
    return found == areas.end() ? nullptr : &found->second;
}

const Level* World::level(std::string_view area_name, int code) const {
    const Area* home = area(area_name);
    return home && home->levels.contains(code) ? &home->levels.at(code) : nullptr;
}

const Store* World::store(int number) const {
    // Going down from the greatest number not above the one asked, an exact match comes first and
    // wins over a flight.
    for (auto below = std::make_reverse_iterator(stores.upper_bound(number)); below != stores.rend(); ++below) {
        if (below->first == number || flies_as(below->first, number)) return &below->second;
    }
    return nullptr;
}

} // namespace vandrel::server
