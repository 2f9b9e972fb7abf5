#pragma once

#include "records/fault.hpp"
#include "records/one_based.hpp"

#include <string>
#include <string_view>

namespace vandrel {

// A stored level or yard. As text it is its settings joined by "a", its texts joined by "_" and its cells joined
// by "a", with "xxx" between the three. Nothing is escaped.
struct LevelString {
    static constexpr int cell_count = 2000;
    static constexpr int empty_cell = 1;

    int levelstyle = 0;
    int levelground = 0;
    int levelwidth = 44;
    int levelheight = 44;
    int levelcodenumber = 0;
    int levelshade = 2;
    int leveloutdoors = 1;
    int levelprize = 0;
    std::string levelextra1 = "0";
    std::string levelextra2 = "0";
    int leveltype = 0;
    int levelexitarea = 0;
    int levelexitareax = 0;
    int levelexitareay = 0;
    OneBased<int, 5> treasure;
    OneBased<std::string, 5> treasuretype = OneBased<std::string, 5>::filled("0");
    OneBased<std::string, 5> store = OneBased<std::string, 5>::filled("0");

    std::string levelmusic = "0";
    OneBased<std::string, 3> messagetext = OneBased<std::string, 3>::filled("0");
    std::string levelextra1area = "0";
    std::string levelextra2area = "0";
    std::string challengemusic = "0";

    // Row by row, `levelwidth` to a row. Cells beyond the level's size are carried but not built.
    OneBased<int, cell_count> cells = OneBased<int, cell_count>::filled(empty_cell);

    bool operator==(const LevelString&) const = default;
};

// Reads any text over `level`, whose missing sections stay as they are. A number that is missing or a word reads as
// 0 (the shade as 1), a missing text as empty.
void read_level(std::string_view text, LevelString& level);
LevelString read_level(std::string_view text);

std::string write_level(const LevelString& level);

// Why the level cannot be stored: a bad size or tile code, or a value that holds a separator.
Fault level_fault(const LevelString& level);

// Why the text is not a whole, storable level.
Fault level_string_fault(std::string_view text);

} // namespace vandrel
