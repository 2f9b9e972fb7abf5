#pragma once

#include "game/shell/state/loose.hpp"
#include "records/one_based.hpp"

#include <string>

namespace vandrel {

// Where the knight enters the next level, or the side scene that comes first.
enum class EntryPoint {
    none,
    off,
    top,
    bottom,
    left,
    right,
    extra1,
    extra2,
    test,
    house,
    atstart,
    yourhouse,
    bucket,
    startingchallenge,
    redportal,
    startingcourse,
    booming,
    loggingout,
    logout
};
constexpr const char* words(EntryPoint) {
    return "0 off top bottom left right extra1 extra2 test house atstart yourhouse bucket startingchallenge redportal "
           "startingcourse booming loggingout logout";
}

enum class Theme { off, snow, desert, deadlands };
constexpr const char* words(Theme) {
    return "off snow desert deadlands";
}

enum class WaterType { none, cure, slime, poison, molten };
constexpr const char* words(WaterType) {
    return "0 cure slime poison molten";
}

enum class ShadeColor { none, red, white, black, green };
constexpr const char* words(ShadeColor) {
    return "1 red white black green";
}

enum class ShadeFore { none, trees, dayfog, nightfog, lightsnow, heavysnow, rain };
constexpr const char* words(ShadeFore) {
    return "1 trees dayfog nightfog lightsnow heavysnow rain";
}

// The `levelcode` of a maze that the portal has yet to pick. No walk through side exits reaches it.
inline constexpr int maze_levelcode = -1'000'000;

// Values of `leveltype`. Any other is a plain level or the code of a challenge.
inline constexpr int town_level = 2000;
inline constexpr int town_loading_level = 2001; // its villagers are on their way
inline constexpr int town_loaded_level = 2002;
inline constexpr int yard_level = 9000;
inline constexpr int tutorial_challenge_level = 9999;

// The settings and texts that are stored with a level.
struct LevelHeader {
    int levelstyle = 0;
    int levelground = 0; // the ground's picture
    int levelwidth = 44;
    int levelheight = 44;
    int levelcodenumber = 0;
    int levelshade = 2; // the light style
    int leveloutdoors = 1;
    int levelprize = 0; // the prize slot, the quarry's number, or a super item
    Loose levelextra1;  // the level that the first extra exit leads to
    Loose levelextra2;  // the second's; also the title sign's first line
    int leveltype = 0;
    int levelexitarea = 0; // 99 returns to the map where the knight left it; else at the next two
    int levelexitareax = 0;
    int levelexitareay = 0;
    OneBased<int, 5> treasure;       // each chest's timer number
    OneBased<Loose, 5> treasuretype; // each chest's content
    OneBased<Loose, 5> store;        // store numbers, or words: 1 "noc" or a score list, 2 the water, 4 the theme

    std::string levelmusic;
    OneBased<std::string, 3> messagetext; // `message1text` to `message3text`: the signs
    std::string levelextra1area;
    std::string levelextra2area; // also the title sign's second line, or the entry point after a challenge
    std::string challengemusic;  // the night track
};

// The level's light and size, which outlast a return to the title.
struct KeptLevel {
    WaterType watertype = WaterType::none;
    ShadeColor shadecolor = ShadeColor::none;
    int shadetime = 1; // the darkness picture: 1 light, 2 dark, 3 dark and red, 4 night seen with a light
    ShadeFore shadefore = ShadeFore::none;
    bool outdoors = false; // weather and night apply
    int levelmax = 0;      // the longer side in cells
};

// The level being played or edited.
struct LevelRecord : LevelHeader, KeptLevel {
    std::string areaname;
    int levelcode = 0;   // 1 to 100, row by row in the area's grid, or `maze_levelcode`
    int levelnumber = 0; // the level that the editor has open
    EntryPoint entrypoint = EntryPoint::none;
    std::string savedareaname; // the area whose record is loaded
    int oldlevelexitarea = 0;
    std::string levelstring; // the last record received
    std::string daymusic;    // `levelmusic` as stored, before the night or a challenge has replaced it

    // Which exits the build has made so far.
    bool exitup = false;
    bool exitdown = false;
    bool exitleft = false;
    bool exitright = false;
    bool exitextra1 = false;
    bool exitextra2 = false;
    double startspotx = 0;
    double startspoty = 0;

    Theme leveltypename = Theme::off;
    std::string titletext;
    std::string titletext2;
};

// The tile codes `b1` to `b2001`, row by row.
using LevelGrid = OneBased<int, 2001>;
inline constexpr int empty_tile = 1;

struct AreaRecord {
    OneBased<int, 100> l;           // the minimap's cell for each level code
    std::string levelstringforarea; // the area's record, kept for the area editor
};

struct TrashFlags {
    OneBased<bool, 100> trash; // by level code: thrown out during this outing
    OneBased<bool, 5> taken;   // `trash1taken` to `trash5taken`: the level's spots that are used
    int trashspotnumber = 0;   // the spots built in the level
    bool gottrash = false;     // this level's flag is set
};

} // namespace vandrel
