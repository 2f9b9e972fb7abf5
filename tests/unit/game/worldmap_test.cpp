/*
 * Tests three separate parts of the world map: how a day's data is taken in, how encounters are
 * drawn, and whether the places on the map can be reached on foot. The last part floods the land
 * in steps from where the knight stands, and then looks up each spot and arrival point in the set
 * of steps reached.
 */
#include "game/worldmap/daily_data.hpp"
#include "game/worldmap/spots.hpp"
#include "play/script.hpp"
#include "server/world/world.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace vandrel {
namespace {

TEST(DailyData, AnErrorTextIsNoDay) {
    GameState state;
    state.account.savinggame = SavingGame::account;
    state.orders.savedorders = 512;
    state.orders.todaysorderscomplete = OrderProgress::prize_used;

    // An error is refused. The code 512 equals the saved one, so it is accepted as the same day
    // and changes nothing; 513 is a new day, which resets the world and opens the orders again.
    EXPECT_FALSE(runmaploader(state, {{"error", "try later"}}));
    EXPECT_TRUE(runmaploader(state, {{"chalcode", "512"}}));
    EXPECT_FALSE(state.map.resetworld);
    EXPECT_EQ(state.orders.todaysorderscomplete, OrderProgress::prize_used);

    EXPECT_TRUE(runmaploader(state, {{"chalcode", "513"}}));
    EXPECT_TRUE(state.map.resetworld);
    EXPECT_EQ(state.orders.todaysorderscomplete, OrderProgress::open);
}

// The long grass: a maze one time in four, else a level of the day's number, the first and last of which take only
// what rounds to them.
TEST(Encounters, AMazeOneTimeInFourAndTheLevelsByRounding) {
    constexpr int draws = 40'000;
    struct Case {
        int maxenemyzones;
        double first_share; // of the draws that are no maze
        double last_share;
    };
    // With four zones the draw rounds to 0 through 4, and 0 counts as 1: level 1 takes 1.5 parts
    // of 4 and level 4 only half a part. No zones at all still gives level 1.
    for (const auto [zones, first_share, last_share] :
         {Case{1, 1, 1}, Case{4, 1.5 / 4, 0.5 / 4}, Case{7, 1.5 / 7, 0.5 / 7}, Case{0, 1, 1}}) {
        Random random(7);
        // Indexed by level, so slot 0 stays unused and `back()` is the last level. For 0 or 1
        // zones that is level 1 itself.
        std::vector<int> levels(std::max(zones, 1) + 1);
        int mazes = 0;
        for (int draw = 0; draw < draws; ++draw) {
            const int level = encounter_level(random, zones);
            if (level == maze_levelcode) {
                ++mazes;
                continue;
            }
            ASSERT_GE(level, 1) << zones;
            ASSERT_LT(level, static_cast<int>(levels.size())) << zones;
            ++levels[level];
        }
        const double others = draws - mazes;
        EXPECT_NEAR(mazes / double(draws), 0.25, 0.01) << zones;
        EXPECT_NEAR(levels[1] / others, first_share, 0.01) << zones;
        EXPECT_NEAR(levels.back() / others, last_share, 0.01) << zones;
    }
}

// The land that a new knight can walk to, as places of his on the screen while the map stands still.
class Land : public testing::Test {
protected:
    static constexpr double stride = 20;

    Land() { play::play_line(table, "start guest"); }

    // Steps outwards from the knight at 0,0, keeping the open steps on a stack. A step may be
    // pushed several times, but is skipped once reached. The limit ends the search if it leaks out
    // through the walls; as the assertion leaves only this function, the caller has to check for
    // it.
    void explore() {
        const Node& walls = table.node("walls");
        for (std::vector<Step> open{{0, 0}}; !open.empty();) {
            const auto [x, y] = open.back();
            open.pop_back();
            if (reached.contains({x, y}) || walls.hits(knight + Point{x * stride, y * stride})) continue;
            reached.insert({x, y});
            ASSERT_LT(reached.size(), 60'000u) << "the coast has a gap";
            open.insert(open.end(), {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}});
        }
    }

    // Rounds to the nearest step, so a point 45 right and 31 up of the knight becomes step 2,-2.
    // The point itself is tested against the walls too, since that step may lie up to 10 away on
    // each axis.
    bool can_reach(Point at) {
        const Step nearest{std::lround((at.x - knight.x) / stride), std::lround((at.y - knight.y) / stride)};
        return !table.node("walls").hits(at) && reached.contains(nearest);
    }

    // On arrival the map moves and the knight stays. If the map would go 40 to the left, he comes
    // to stand on what is now 40 to his right.
    bool can_arrive_at(Point position) { return can_reach(knight + megamap().position() - position); }
    Node& megamap() { return table.node("megamap"); }

    using Step = std::pair<int, int>;

    // Must stay ahead of `table` and `knight`, which are initialised from it in the order of
    // declaration.
    const play::Shared shared;
    play::Table table{shared};
    const Point knight{shared.library.number("knight_x"), shared.library.number("knight_y")};
    std::set<Step> reached;
};

TEST_F(Land, EverySpotAndArrivalCanBeWalkedTo) {
    ASSERT_NO_FATAL_FAILURE(explore());

    for (Node* spot : megamap().children()) {
        if (spot->name() == "enemyzones") continue;
        EXPECT_TRUE(can_reach(spot->to_screen())) << spot->name();
    }

    // The start, the title's exit, the flute, the river's end, and the nine flights.
    for (const Point position : {Point{385.1, 620},
                                 {84, -82},
                                 {-3681.6, -1565},
                                 {969, -1568},
                                 {363.5, 219.5},
                                 {1039.3, 961.25},
                                 {2308.5, -31.05},
                                 {2237.55, 1625.5},
                                 {2839.2, 707.35},
                                 {-2.45, 1224.95},
                                 {-14, -964.05},
                                 {1469.45, -1287.1},
                                 {1642.5, 728.75}})
        EXPECT_TRUE(can_arrive_at(position)) << position.x << ", " << position.y;

    for (const auto& [name, area] : shared.world->areas) {
        for (const auto& [code, level] : area.levels) {
            const LevelString& record = level.record;
            // Levels with exit area 99 are passed over; for the rest, the exit's x and y are a
            // position of the map.
            if (record.levelexitarea == 99) continue;
            const Point position{static_cast<double>(record.levelexitareax),
                                 static_cast<double>(record.levelexitareay)};
            EXPECT_TRUE(can_arrive_at(position)) << "leaving " << name << " " << code;
        }
    }
}

} // namespace
} // namespace vandrel
