#include "game/shell/game.hpp"
#include "play/script.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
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

// Rain and snow fall over the whole of every window, a tall phone's included: over a few seconds, each fifth of the
// window's height, top to bottom, holds at least a tenth of what falls in view, and as many fall to a point as at 4:3.
// Only a window taller than the stage brings back at one side what the wind blows off the other; over the stage's
// height a particle goes its own way until it starts again above.
TEST(Weather, FallsOverTheWholeOfEveryWindow) {
    struct Case {
        const char* window;
        int shade;
        int particles;
    };
    // Shade 1 takes the day's rain; 10 brings light snow and 12 heavy snow.
    const Case cases[] = {
        {"1024x768", 1, 20},   {"1024x768", 12, 32}, {"1080x2340", 1, 58},
        {"1080x2340", 10, 24}, {"2340x1080", 1, 23}, {"2340x1080", 12, 36},
    };
    for (const Case& c : cases) {
        const play::Shared shared;
        play::Table table{shared};
        play::play_line(table, fmt::format("device touch {}", c.window));
        play::play_line(table, fmt::format("level proving 1 12x12 levelshade={}", c.shade));
        for (const char* line : {"tile 340 1,1", "start guest", "set savedweather rain", "enter proving 1"})
            play::play_line(table, line);
        Game& game = table.game();
        const Rect view = game.stage.view;
        const std::vector<Node*> particles = game["shade"].children();
        EXPECT_EQ(particles.size(), c.particles) << c.window << " shade " << c.shade;

        std::array<int, 5> in_fifths{};
        int in_view = 0;
        int brought_back = 0;
        for (int tick = 0; tick < 150; ++tick) {
            std::vector<Point> before;
            for (const Node* particle : particles) before.push_back(particle->position());
            game.tick();
            for (std::size_t n = 0; n < particles.size(); ++n) {
                const Point at = particles[n]->position();
                brought_back += at.y > before[n].y && std::abs(at.x - before[n].x) > 1000;
                if (!view.contains(at)) continue;
                ++in_view;
                ++in_fifths[static_cast<int>((at.y - view.y) / view.height * 5)];
            }
        }
        for (int fifth = 0; fifth < 5; ++fifth)
            EXPECT_GT(in_fifths[fifth] * 10, in_view) << c.window << " shade " << c.shade << " fifth " << fifth + 1;
        if (view.height <= stage_height) {
            EXPECT_EQ(brought_back, 0) << c.window << " shade " << c.shade;
        }
    }
}

} // namespace
} // namespace vandrel
