#include "game/shell/game.hpp"
#include "play/script.hpp"

#include <gtest/gtest.h>

#include <set>

namespace vandrel {
namespace {

// An empty level, for the objects that no tile code makes.
class LooseObjects : public testing::Test {
protected:
    LooseObjects() {
        for (const char* line : {"level proving 1 12x12", "tile 340 1,1", "start guest", "enter proving 1"})
            play::play_line(table, line);
    }

    Game& game() { return table.game(); }

    const play::Shared shared;
    play::Table table{shared};
};

TEST_F(LooseObjects, AnIcePatchBlinksFourTimesAndMeltsEvenInThePause) {
    const NodeRef patch = game()["ground.ice"].add("IceDropped", {400, 400});
    game().state.play.gamepaused = Paused::yes;
    int ticks = 0;
    int blinks = 0;
    for (; patch && ticks < 1000; ++ticks) {
        const double before = patch->alpha;
        game().tick();
        if (patch && patch->alpha < before) ++blinks;
    }
    EXPECT_EQ(ticks, 300);
    EXPECT_EQ(blinks, 4);
}

TEST_F(LooseObjects, TheGemPickStrikesTwoToFourTimesAndEndsOnce) {
    Node& pick = game()["fore"].add("Gemstones_AnimatedPick_291");
    std::set<int> strike_counts;
    for (int rock = 0; rock < 20; ++rock) {
        int strikes = 0;
        int endings = 0;
        pick.play(2);
        for (int tick = 0; pick.playing() && tick < 1000; ++tick) {
            game().tick();
            strikes += pick.picture() == 40;
            endings += pick.picture() == 82;
        }
        EXPECT_EQ(endings, 1);
        EXPECT_TRUE(pick["chips"].children().empty());
        strike_counts.insert(strikes);
    }
    EXPECT_EQ(strike_counts, (std::set<int>{2, 3, 4}));
}

} // namespace
} // namespace vandrel
