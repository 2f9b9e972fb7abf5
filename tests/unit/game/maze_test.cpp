/*
 * Checks how pick_maze shares out a hundred evenly spaced rolls, each taken half a percent in to
 * keep off the limits between mazes.
 */
#include "game/cutscenes/side_scenes.hpp"

#include <gtest/gtest.h>

#include <map>

namespace vandrel {

TEST(Portal, TheFirstMazeIsLikeliestAndTheLastRarest) {
    std::map<int, int> picks;
    for (int percent = 0; percent < 100; ++percent) ++picks[pick_maze((percent + 0.5) / 100, 5)];
    EXPECT_EQ(picks, (std::map<int, int>{{91, 30}, {92, 20}, {93, 20}, {94, 20}, {95, 10}}));
    EXPECT_EQ(pick_maze(0.9, 0), 90);
}

} // namespace vandrel
