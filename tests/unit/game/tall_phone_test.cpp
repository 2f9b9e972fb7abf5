#include "play/script.hpp"
#include "shared_files.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace vandrel {
namespace {

// A level of every area and of each kind of place beyond one, as the scenery's corners are taken at 4:3 and 16:9.
struct Level {
    const char* area;
    int code;
};
constexpr Level levels[] = {
    {"alienship", 1},       {"banditoscave", 25},   {"bossbattles", 1},     {"bossbattles", 2},  {"bossbattles", 3},
    {"cliffton", 45},       {"damneddam", 1},       {"enemycamps1", 1},     {"enemycamps1", 5},  {"enemycamps1", 10},
    {"enemycamps1", 13},    {"enemyzone1", 1},      {"enemyzone1", 2},      {"enemyzone1", 91},  {"enemyzone1", 94},
    {"firecanyon", 25},     {"grumpyforest", 36},   {"grumpytown", 46},     {"kingdomtown", 35}, {"kingdomtown", 45},
    {"kingdomtown", 55},    {"lakepalace", 55},     {"lakeside", 53},       {"lavapit", 25},     {"lostmines", 34},
    {"mapspecials", 4},     {"mapspecials", 16},    {"mapspecials", 60},    {"mapspecials", 71}, {"mapspecials", 77},
    {"mushroomplains", 23}, {"mushroomsewers", 14}, {"octocaverns", 22},    {"orsonswell", 3},   {"pellowayshores", 46},
    {"poisonpines", 37},    {"rockview", 35},       {"rockview", 64},       {"ruinedruins", 46}, {"sandacombs", 56},
    {"sandyforest", 32},    {"secretmeadow", 25},   {"skeletonvalley", 25}, {"snowridge", 25},   {"tenteeshores", 53},
    {"tenteeshores", 55},   {"tutorial", 54},       {"waffletude", 1},      {"zudivurozoz", 1},  {"zudivurozoz", 6},
    {"zudivurozoz", 9},
};

// On a tall phone (1080 x 2340) a window shows three times the stage's height. With the knight in a corner of each of
// those levels, the scenery reaches past the window's top and foot as it does past its sides: of the 16-point blocks
// beyond the level, at most 40 in 100 are bare by day (a bare edge gives 85 or more), and at most 45 by night, whose
// dark lies plainer over the far ends of so tall a window. The bare rock of lava, caves and mines is the level's own
// ground with faint cracks, as plain as the ground inside those levels: there at most 50 by day and 60 by night. By
// day he stands in the top right and bottom left corners, by night in the other two.
bool on_rock(Node& look) {
    const int shown = look.picture();
    bool rock = false;
    for (const char* kind : {"cave", "mine", "lava", "coral"}) rock = rock || look.show(kind).picture() == shown;
    look.show(shown);
    return rock;
}

void corners_on_a_tall_phone(const char* time, double most_bare, double most_bare_rock, bool by_day) {
    const play::Shared& shared = vandrel::shared();
    play::Table table{shared};
    for (const char* line : {"device touch 1080x2340", time, "start guest"}) play::play_line(table, line);
    for (const Level& level : levels) {
        play::play_line(table, fmt::format("enter {} {}", level.area, level.code));
        play::play_line(table, "tick 120");
        const LevelRecord& record = table.game().state.level;
        const double most = on_rock(table.game()["ground.scenery.top"]) ? most_bare_rock : most_bare;
        const int right = record.levelwidth - 1, bottom = record.levelheight - 1;
        const std::pair<int, int> corners[] = {{by_day ? right : 0, 0}, {by_day ? 0 : right, bottom}};
        for (const auto& [column, row] : corners) {
            play::play_line(table, fmt::format("place {},{}", column, row));
            play::play_line(table, "tick 2");
            EXPECT_NO_THROW(play::play_line(table, fmt::format("expect plain:beyond <= {}", most)))
                << level.area << " " << level.code << " at " << column << "," << row << " " << time;
        }
    }
}

TEST(TallPhone, TheSceneryReachesEveryCornerByDay) {
    corners_on_a_tall_phone("clock 2026-06-01 12:00", 40, 50, true);
}

TEST(TallPhone, TheSceneryReachesEveryCornerByNight) {
    corners_on_a_tall_phone("clock 2026-06-01 23:00", 45, 60, false);
}

} // namespace
} // namespace vandrel
