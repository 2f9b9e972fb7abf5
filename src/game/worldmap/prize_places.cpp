/*
 * Turns the prize number of the day's order into the words for the board and the zone and area
 * where the prize stands. runmaploader calls it after the order is taken, when forget_day has
 * already blanked the three fields it fills.
 */
#include "game/worldmap/prize_places.hpp"

namespace vandrel {
namespace {

// The views point at literals, so they stay valid for the whole run.
struct PrizePlace {
    std::string_view text;
    int zone;
    std::string_view area;
};

// A prize's number is its row, counted from 1: 16 is Rockview, zone 35. A row put in between would
// shift every later number. Rows may share their words and differ in zone, as 2 and 3 do with 67
// and 53, so the words do not identify a place.
constexpr OneBased<PrizePlace, 30> prize_places{{{
    {"AT ZONE D5 IN MUSHROOM PLAINS", 44, "mushroomplains"},
    {"SOMEWHERE NEAR LAKESIDE LAKE", 67, "lakeside"},
    {"SOMEWHERE NEAR LAKESIDE LAKE", 53, "lakeside"},
    {"SOMEWHERE IN THE RUINED RUINS", 55, "ruinedruins"},
    {"SOMEWHERE IN THE RUINED RUINS", 47, "ruinedruins"},
    {"SOMEWHERE IN THE GRUMPY FOREST", 37, "grumpyforest"},
    {"SOMEWHERE IN THE GRUMPY FOREST", 45, "grumpyforest"},
    {"AT ZONE C3 IN MUSHROOM PLAINS", 23, "mushroomplains"},
    {"AT ZONE H6 IN MUSHROOM PLAINS", 58, "mushroomplains"},
    {"AT ZONE I6 IN MUSHROOM PLAINS", 59, "mushroomplains"},
    {"AT ZONE J5 IN THE MUSHROOM SEWERS", 50, "mushroomsewers"},
    {"AT ZONE G10 IN THE MUSHROOM SEWERS", 97, "mushroomsewers"},
    {"AT ZONE D2 IN THE MUSHROOM SEWERS", 14, "mushroomsewers"},
    {"SOMEWHERE IN THE SANDY FOREST", 56, "sandyforest"},
    {"SOMEWHERE IN THE SANDY FOREST", 32, "sandyforest"},
    {"SOMEWHERE IN ROCKVIEW", 35, "rockview"},
    {"SOMEWHERE IN TENTEE SHORES", 53, "tenteeshores"},
    {"SOMEWHERE IN LOST MINES", 44, "lostmines"},
    {"SOMEWHERE IN LOST MINES", 34, "lostmines"},
    {"SOMEWHERE IN LOST MINES", 56, "lostmines"},
    {"SOMEWHERE IN THE BANDITOS CAVE", 25, "banditoscave"},
    {"SOMEWHERE IN THE BANDITOS CAVE", 28, "banditoscave"},
    {"SOMEWHERE IN THE BANDITOS CAVE", 48, "banditoscave"},
    {"SOMEWHERE IN THE OCTO CAVERNS", 53, "octocaverns"},
    {"SOMEWHERE IN THE OCTO CAVERNS", 75, "octocaverns"},
    {"SOMEWHERE IN THE OCTO CAVERNS", 77, "octocaverns"},
    {"SOMEWHERE IN THE ANCIENT LAKE PALACE AT LAKESIDE LAKE", 55, "lakepalace"},
    {"SOMEWHERE IN THE ANCIENT LAKE PALACE AT LAKESIDE LAKE", 58, "lakepalace"},
    {"SOMEWHERE IN THE SANDACOMBS AT TENTEE SHORES", 67, "sandacombs"},
    {"SOMEWHERE IN THE SANDACOMBS AT TENTEE SHORES", 57, "sandacombs"},
}}};

} // namespace

void chalbonuses(DailyOrders& orders) {
    // 0 or 31 ends here, which leaves the text empty and the zone 0.
    if (!prize_places.has(orders.chalbonus)) return;
    const PrizePlace& place = prize_places[orders.chalbonus];
    orders.chalbonustext = place.text;
    orders.chalbonuszone = place.zone;
    orders.chalbonusarea = place.area;
}

} // namespace vandrel
