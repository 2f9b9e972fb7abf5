/*
 * Rides the river at a play table driven by script lines, and tests the flotsam that drifts there,
 * both as it is picked up and as it is rolled. Building a RiverTrip seeds the table before
 * anything else and plays on until the ride has begun. From there ride ticks until the health or
 * the course runs out, with dodge choosing the arrow keys ahead of a tick. The odds are tested on
 * roll_flotsam alone, without a table.
 */
#include "game/river/flotsam.hpp"
#include "game/shell/game.hpp"
#include "play/script.hpp"
#include "shared_files.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace vandrel {
namespace {

// A ride that has just begun.
struct RiverTrip {
    explicit RiverTrip(int seed = 1) {
        play_line(table, "seed " + std::to_string(seed));
        for (const char* line : {"level proving 1 8x8", "tile 340 2,2", "start guest", "enter proving 1",
                                 "set entrypoint bucket", "leave", "until othergame == 1"})
            play_line(table, line);
    }

    // Makes for the nearest lane that is clear of every obstacle well in view.
    void dodge() {
        const Point tube = table.node("tube").position();
        std::vector<double> rocks;
        for (const Node* obstacle : table.nodes_of("BUCKET_Bads")) {
            const Point at = (*obstacle)["hitzone"].bounds().center();
            if (at.y > tube.y - 70 && at.y < 600) rocks.push_back(at.x);
        }
        // A rock blocks 72 to either side, ends included: one at 400 rules out 328 to 472.
        const auto clear = [&](double x) {
            return x >= 120 && x <= 900 &&
                   std::all_of(rocks.begin(), rocks.end(), [x](double rock) { return std::abs(rock - x) > 72; });
        };
        // Tries 0, -5, 5, -10, 10 and so on, so the first clear offset is the nearest and left
        // wins a tie. At 0 neither key is held. The search counts on some lane being clear.
        int way = 0;
        while (!clear(tube.x + way)) way = way < 0 ? -way : -way - 5;
        table.game().state.keys = {.leftArrow = (way < 0), .rightArrow = (way > 0)};
    }

    // The health that is left at the end of the course, or when he sinks.
    int ride(bool attentive) {
        const GameState& state = table.game().state;
        while (state.stats.health > 0 && state.river.riverdistance < state.river.riverend) {
            if (attentive) dodge();
            table.tick();
        }
        return state.stats.health;
    }

    play::Table table{shared()};
};

TEST(River, AnAttentiveRiderGetsThroughAndAnIdleOneIsHurt) {
    for (const int seed : {1, 2, 3}) {
        EXPECT_GT(RiverTrip(seed).ride(true), 70) << seed;
        EXPECT_LT(RiverTrip(seed).ride(false), 40) << seed;
    }
}

TEST(River, AFullBagTakesCoinsEatsFoodAndLetsTheRestFloatOn) {
    RiverTrip trip;
    Game& game = trip.table.game();
    for (Slot& slot : game.state.bag) slot = {.id = 3, .amount = 1000};
    game.state.action.invincible = 9999;
    for (int n = 0; n < 60; ++n) {
        game.state.stats.health = 10;
        const int gnit = game.state.stats.gnit;
        game["holder2"].clear();
        Node& made = game["holder2"].add("BUCKET_Powerups", 1, game["tube"].position() - Point{65, 0});
        // Tested after the tick, when it is false if the piece has been taken.
        const NodeRef find = made;
        trip.table.tick();
        if (find) {
            EXPECT_TRUE(find->picture() == 59 || find->picture() > 400) << find->picture();
            EXPECT_EQ(game.state.stats.health, 10);
        } else {
            // Exactly one must hold: gnit grew, or the pop sounded once. Neither fails, and so do
            // both together.
            EXPECT_NE(game.state.stats.gnit > gnit, trip.table.played[Sound::pop] == 1);
        }
        EXPECT_EQ(trip.table.played[Sound::gothealth], trip.table.played[Sound::pop]);
        trip.table.played.clear();
    }
}

TEST(River, FlotsamComesAtItsOdds) {
    const std::map<int, double> percent{{356, 40}, {357, 10},  {358, 5},   {59, 10},   {100, 4},   {101, 4}, {120, 4},
                                        {110, 2},  {111, 2},   {123, 2},   {158, 1},   {156, 1},   {149, 5}, {402, 2},
                                        {417, 1},  {403, 0.5}, {407, 0.5}, {415, 0.5}, {406, 0.5}, {150, 3}, {408, 2}};
    Random random(7);
    std::map<int, int> rolled;
    for (int n = 0; n < 100'000; ++n) ++rolled[roll_flotsam(random).id];
    // Counted before the loop below, where rolled[id] would add an entry for an id that never came
    // up.
    EXPECT_EQ(rolled.size(), percent.size());
    // A count of 1000 is one percent. The margin grows with the root of the share, as the scatter
    // of a count does: about 0.95 for 40 percent, 0.11 for 0.5.
    for (const auto& [id, share] : percent) EXPECT_NEAR(rolled[id] / 1000.0, share, 0.15 * std::sqrt(share)) << id;
}

} // namespace
} // namespace vandrel
