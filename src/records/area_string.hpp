#pragma once

#include "records/fault.hpp"
#include "records/one_based.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace vandrel {

// The minimap picture of each of an area's 10 x 10 zones, row by row. Zone N is the level with code N.
using Zones = OneBased<int, 100>;

// A stored area. Only its zones are ever read back; the settings and 24 links, always 0, are carried.
struct AreaString {
    static constexpr int empty_zone = 1;

    int levelstyle = 0;
    std::string levelmusic = "0";
    int levelwidth = 0;
    int levelheight = 0;
    int levelcodenumber = 0;
    Zones zones = Zones::filled(empty_zone);
};

// The zones of an area; one that is missing or a word is 0. Nothing when the text has no zone section.
std::optional<Zones> read_area(std::string_view text);

std::string write_area(const AreaString& area);

// Why the text is not a whole, storable area.
Fault area_string_fault(std::string_view text);

} // namespace vandrel
