#pragma once

#include "game/shell/state/loose.hpp"
#include "records/one_based.hpp"

#include <string>

namespace vandrel {

// The badges needed at a beacon for which the server gave no number. It cannot be entered.
inline constexpr int badges_unknown = -1'000'000;

// `m1title`, `m1name`, `m1code` and `m1tokens` onward.
struct Beacon {
    std::string title;
    std::string name; // the area
    int code = 0;     // the level
    int tokens = 0;   // the badges needed
};

// `mystery1`, `mystery1n`, `mystery1a` and `mystery1z` onward, and the same for `mapsuper1`.
struct MysterySpot {
    Loose picture; // a number or a label
    std::string title;
    std::string area;
    int code = 0;
};

// The map's spots, filled from the day's data on every visit.
struct MapSpots {
    OneBased<Beacon, 48> m;
    OneBased<MysterySpot, 15> mystery;
    OneBased<MysterySpot, 10> mapsuper;
    OneBased<int, 50> enemycamp; // the type of camp in each slot; 0 for none
};

enum class CanEnter { none, yes, entering };
constexpr const char* words(CanEnter) {
    return "0 yes x";
}

// The map fields that outlast a return to the title.
struct KeptMap {
    int mapwalkspeed = 0;
    int mapwalkspeedx = 0;
    int mapwalkspeedy = 0;
    int lastspot = 0; // the marker's standing picture

    bool maploaded = false;
    bool resetworld = false; // the reply brought a new day's order
    int maxenemyzones = 0;
    int maxmazes = 0;

    int totalcamptypes = 0;
    int savedmonstercamps = 0;
    bool monstercampsset = false;
    int enemyzonepause = 0; // ticks before a random encounter may start

    // The spot under the marker.
    int tokensneeded = 0; // in badges
    CanEnter canenter = CanEnter::none;
    bool needmoretokens = false; // its pop-up has shown
    std::string messagetext;
    std::string messagenowtext; // the message on show, also a level's sign
    int currentmapmystery = 0;  // a mystery spot's number, or 100 more than a super spot's
};

struct MapState : KeptMap {
    bool onmap = false;
    int currentmap = 1; // only travels in the progress record
    double mapx = 0;    // where the map lay when the knight left it
    double mapy = 0;
    int totalalienrooms = 0;
};

} // namespace vandrel
