/*
 * Spins each of the three prize wheels in its store until every sector has come up, and checks
 * that the prize put in the bag is the one listed for the sector under the needle.
 */
#include "game/items/instant_finds.hpp"
#include "game/towns/wheel_table.hpp"
#include "play/script.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

namespace vandrel {
namespace {

// The fifteen sectors run clockwise from the needle, and the wheel turns clockwise.
int sector_under_needle(double rotation) {
    // Each sector spans 24 degrees. At 48 degrees, 672 / 24 is 28, which leaves 13 and so gives
    // sector 14. Starting from 720 keeps the sum from going negative for up to two turns.
    return static_cast<int>(std::lround((720 - rotation) / 24)) % 15 + 1;
}

TEST(PrizeWheels, EverySectorGivesThePrizeThatTheNeedlePointsAt) {
    const play::Shared shared;
    for (const auto& [number, terms] :
         {std::pair{3700, wheel_of_magic()}, {3701, wheel_of_desserts()}, {3702, wheel_of_junk()}}) {
        std::map<int, int> prize_of;
        for (const WheelPrize& prize : terms.prizes) {
            EXPECT_TRUE(can_hand_over(prize.id)) << prize.name; // a token must never buy nothing
            // `emplace` refuses a sector that already has a prize, so two prizes cannot claim the
            // same one.
            for (const int sector : prize.sectors) EXPECT_TRUE(prize_of.emplace(sector, prize.id).second);
        }

        play::Table table(shared);
        for (const char* line : {"level proving 1 8x8", "tile 340 1,1", "start guest", "enter proving 1"})
            play_line(table, line);
        GameState& state = table.game().state;
        state.stats.tokens = 100;
        state.store.storenumber = number;
        table.node("allstores").play(2);
        play_line(table, "tick 15");
        play_line(table, "click allstores.spinner.yesbutton");

        std::set<int> seen;
        for (int spin = 0; spin < 300 && seen.size() < 15; ++spin) {
            // Emptied so that the new prize lands in slot 1, where it is read below.
            state.bag = {};
            // After every `terms.spins` spins the button takes one more click before the next
            // spin.
            if (spin > 0 && spin % terms.spins == 0) play_line(table, "click allstores.spinner.spinnow");
            for (const char* line : {"click allstores.spinner.spinnow", "click allstores.spinner.skipbutton",
                                     "until node:allstores.spinner.spinner.picture == 1"})
                play_line(table, line);
            const int sector = sector_under_needle(table.node("allstores.spinner.spinner.wheel").rotation);
            seen.insert(sector);
            ASSERT_EQ(state.bag[1].id, prize_of[sector]) << terms.storename << ", sector " << sector;
        }
        EXPECT_EQ(seen.size(), 15U) << terms.storename;
    }
}

} // namespace
} // namespace vandrel
