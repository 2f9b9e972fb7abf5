#pragma once

#include "server/world/entry.hpp"
#include "server/world/world.hpp"

// Each reads one kind of entry of the world's files, and throws a Problem at its first fault.
namespace vandrel::server {

// The tile code of each character of a map.
using Legend = std::map<std::string, int, std::less<>>;

// `legend` with the characters of `entry`, if there is one, added or given new meanings.
Legend extended(Legend legend, const Entry* entry);

// Fills a level's size and cells from its character map.
void read_map(const Entry& map, const Legend& legend, Level& level);

// "lakeside 53"
Place read_place(const Entry& entry);

Level read_level_entry(const Entry& entry, const Layers& defaults, const Legend& legend);
Level read_yard(const Entry& entry, const Legend& legend);
Loot read_loot(const Layers& layers);
Store read_store(const Entry& entry, const Layers& defaults);
std::vector<Spot> read_beacon(const Entry& entry);
std::vector<Spot> read_pictured_spot(const Entry& entry);
Order read_order(const Entry& entry);
Calendar read_calendar(const Layers& layers);

} // namespace vandrel::server
