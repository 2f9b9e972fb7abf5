/*
 * These tests call the voice functions directly and read from `heard` which sounds they played, in
 * order. A line of the good or bad kind plays only while its counter is below zero, and playing
 * sets the counter again, so the tests set the counters to -1 wherever a line should be heard.
 */
#include "game/shell/voices.hpp"

#include "bare_game.hpp"

#include <gmock/gmock.h>

#include <map>

namespace vandrel {
namespace {

using testing::ElementsAre;
using testing::StartsWith;
using Voices = BareGame;

TEST_F(Voices, EachKindOfLineWaitsForItsOwnCounter) {
    // At -500 the first call speaks and sets the counter to 120, which silences the second. At 0
    // the other kind still waits.
    state.voices.grudgegoodsound = -500;
    state.voices.grudgebadsound = 0;
    grudgegood(game);
    grudgegood(game);
    grudgebad(game);
    EXPECT_THAT(heard, ElementsAre(StartsWith("grudgegood")));
    EXPECT_EQ(state.voices.grudgegoodsound, 120);
    EXPECT_EQ(state.voices.grudgebadsound, 0);

    state.voices.grudgebadsound = -1;
    grudgebad(game);
    EXPECT_THAT(heard, ElementsAre(StartsWith("grudgegood"), StartsWith("grudgebad")));
}

TEST_F(Voices, TheOptionSilencesAllButTheOpeningAndTheInn) {
    state.platform.voiceonoff = false;
    state.voices.grudgegoodsound = state.voices.grudgebadsound = -1;
    for (const auto line : {grudgegood, grudgebad, grudgeflysounds, grudgethudsounds, vandrelportalin, vandrelportalout,
                            grudgegoodsolo, vandrelsleeping}) {
        line(game);
    }
    // "hit1" is the thud's own sound and no voice, so the option leaves it.
    EXPECT_THAT(heard, ElementsAre("hit1", StartsWith("grudgegood"), StartsWith("grudgesleep")));
    EXPECT_EQ(state.voices.grudgegoodsound, -1);
}

TEST_F(Voices, TheArmourChoosesWhoSpeaks) {
    // Armour 1 has eight names from seven calls, as a thud gives both a hit and a voice.
    const std::pair<int, std::vector<std::string>> cases[] = {
        {1,
         {"grudgegood", "grudgebad", "grudgewoah", "hit", "grudgethud", "grudge_portalin", "grudge_portalout",
          "grudgesleep"}},
        {20, {"johnnygood", "johnnybad", "hit"}},
        {21, {"angusgood", "angusbad", "hit"}},
    };
    for (const auto& [armor, kinds] : cases) {
        heard.clear();
        state.stats.currentarmor = armor;
        state.voices.grudgegoodsound = state.voices.grudgebadsound = -1;
        for (const auto line : {grudgegood, grudgebad, grudgeflysounds, grudgethudsounds, vandrelportalin,
                                vandrelportalout, vandrelsleeping}) {
            line(game);
        }
        for (std::string& name : heard) name.pop_back(); // the line's number
        EXPECT_EQ(heard, kinds) << armor;
    }
}

TEST_F(Voices, JohnnySaysHisFirstLineTwiceAsOften) {
    state.stats.currentarmor = 20;
    std::map<std::string, int> times;
    for (int i = 0; i < 6000; ++i) {
        // Without this the later calls would be silent and `back()` would count the old line
        // again.
        state.voices.grudgegoodsound = -1;
        grudgegood(game);
        ++times[heard.back()];
    }
    EXPECT_EQ(times.size(), 5U);
    // Five lines share six equal chances: 6000 / 6 is 1000, and the first line has two.
    for (const auto& [line, count] : times) EXPECT_NEAR(count, line == "johnnygood1" ? 2000 : 1000, 150) << line;
}

} // namespace
} // namespace vandrel
