#pragma once

#include "server/world/tiles.hpp"

#include <set>

namespace vandrel::server {

// Everything wrong with the world in a folder: what cannot be read, and what breaks a rule of docs/world.md.
Problems check_world(const std::filesystem::path& folder, const std::filesystem::path& music_folder);

// Every level, store, item and track that is named exists, and every store is opened by a mat.
void check_references(const World& world, const std::set<std::string>& tracks, Problems& problems);

// The rules of play. What is wrong with the world as a whole is reported at its `folder`.
void check_routes(const World& world, const Where& folder, Problems& problems);
void check_contents(const World& world, const Catalogue& catalogue, const Where& folder, Problems& problems);
// `below_finish`: the knight also comes in below its finish pad.
void check_reach(const Level& level, const Area& area, const Catalogue& catalogue, bool below_finish,
                 Problems& problems);
// The levels that the knight enters below a finish pad: a course, when it ends, and where a run sends him afterwards.
std::set<const Level*> entered_below_finish(const World& world);
void check_orders(const World& world, const Where& folder, Problems& problems);
// No monster stands in a cell that a larger piece blocks, where the knight could never strike it.
void check_standing(const World& world, const Catalogue& catalogue, Problems& problems);
// No enemy stands near where the knight arrives, and a boss stands in view of it.
void check_arrivals(const World& world, const ArtSizes& art, Problems& problems);
void check_goods(const World& world, const Where& folder, Problems& problems);
// No bank is cut straight.
void check_shores(const World& world, Problems& problems);
// No object that hides itself leaves a hole in a run of floor.
void check_hidden_floors(const World& world, Problems& problems);
// What the knight can get hold of for his bag: finds, catches, chests, wares and what shops make.
std::set<int> goods(const World& world);

} // namespace vandrel::server
