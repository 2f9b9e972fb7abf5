/*
 * Measures the built MP3 files and checks them against the game's list of sounds and the scores in
 * the music folder. Effects must start promptly, stay below clipping and differ from one another;
 * tracks must be about equally loud and loop without a gap or click. Recording supplies the
 * samples, and the level functions turn them into dB. The scores are found by a relative path, so
 * the tests must run from the folder that holds music.
 */
#include "game/shell/sounds.hpp"
#include "recording.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace vandrel {
namespace {

namespace fs = std::filesystem;

fs::path built(std::string_view folder, std::string_view name) {
    // Appending the ending, rather than replacing one, keeps a name that contains a dot whole.
    return (fs::path(BUILD_FOLDER) / folder / name).concat(".mp3");
}

// The line must match exactly. A score that cannot be opened yields false and so is held to the
// rules of a loop.
bool plays_once(const fs::path& score) {
    std::ifstream lines(score);
    for (std::string line; std::getline(lines, line);) {
        if (line == "N:plays once") return true;
    }
    return false;
}

// The encoder's padding or a lost tail would leave a hole at the seam, and a cut through a note a click.
void expect_seamless(const Recording& track) {
    EXPECT_GT(mean_level(track.last(0.005)), -66);
    EXPECT_GT(mean_level(track.first(0.005)), -66);
    EXPECT_GT(mean_level(track.last(0.5)), -50);

    const auto before = track.last(0.005);
    const auto after = track.first(0.005);
    // The last frame's left and right, then the first frame's, so largest_step compares left with
    // left and right with right across the seam.
    const float seam[] = {before.rbegin()[1], before.back(), after[0], after[1]};
    // The jump is measured against the steepest move close by; the added 0.005 leaves room where
    // the music is nearly still.
    EXPECT_LT(largest_step(seam), 2 * std::max(largest_step(before), largest_step(after)) + 0.005);
}

TEST(Sounds, EveryEffectAndVoiceIsAudibleAtOnceUnclippedAndItsOwn) {
    std::map<std::vector<float>, std::string_view> heard;
    for (const Sound sound : all_sounds()) {
        if (is_music(sound)) continue;
        const std::string_view name = sound_class(sound);
        SCOPED_TRACE(name);
        const Recording effect(built("sounds", name));
        // A missing file decodes to no samples, and the levels below would mean nothing.
        ASSERT_FALSE(effect.samples.empty());

        EXPECT_LT(effect.seconds(), 5);
        EXPECT_GT(peak_level(effect.samples), -24);
        EXPECT_LT(peak_level(effect.samples), -1);
        // The sound must rise above -55 dB within 15 ms, which rules out a silent lead-in.
        EXPECT_GT(peak_level(effect.first(0.015)), -55);
        // If the same samples were met before, emplace keeps the earlier entry and its name, which
        // then differs from this one.
        EXPECT_EQ(heard.emplace(effect.samples, name).first->second, name);
    }
}

TEST(Sounds, FootstepsStayFarBelowABlow) {
    const auto level = [](Sound sound) { return peak_level(Recording(built("sounds", sound_class(sound))).samples); };
    // 8 dB less means a peak of about 0.4 times the blow's.
    EXPECT_LT(level(Sound::walk1), level(Sound::hit1) - 8);
}

TEST(Music, TracksAreEquallyLoudUnclippedAndLoopWithoutASeam) {
    std::map<double, std::string> by_level;
    for (const auto& entry : fs::recursive_directory_iterator("music")) {
        const fs::path& score = entry.path();
        if (score.extension() != ".abc") continue;
        const std::string key = score.stem();
        SCOPED_TRACE(key);
        const Recording track(built("music", key));
        ASSERT_GT(track.seconds(), 30);

        EXPECT_LT(peak_level(track.samples), -2);
        if (!plays_once(score)) expect_seamless(track);
        // The map sorts by level, so its first and last entries are the quietest and loudest
        // tracks.
        by_level[mean_level(track.samples)] = key;
    }
    // Without this, an empty folder would have the next lines dereference the end of the map.
    ASSERT_FALSE(by_level.empty());
    const auto& [lowest, quietest] = *by_level.begin();
    const auto& [highest, loudest] = *by_level.rbegin();
    EXPECT_GT(lowest, -27) << quietest;
    EXPECT_LT(highest - lowest, 3) << loudest << " and " << quietest;
}

// 128 beats at 132 a minute last about 58.18 s, and a millisecond of difference is allowed.
TEST(Music, ALoopLastsExactlyItsBars) {
    // 32 bars of four beats at 132 a minute.
    EXPECT_NEAR(Recording(built("music", "overworld")).seconds(), 32 * 4 * 60.0 / 132, 0.001);
}

TEST(Music, TheBanksPiecesExist) {
    for (const Sound sound : all_sounds()) {
        if (!is_music(sound)) continue;
        EXPECT_TRUE(fs::exists(built("music", sound_class(sound)))) << sound_class(sound);
    }
}

// Players' stored yards and levels name tracks by key, so none may go or be renamed. The world's check covers the
// world's own.
TEST(Music, EveryKeyThatAStoredLevelMayNameHasItsTrack) {
    // The literals are joined into one, so the blank at the end of each keeps two keys apart.
    std::istringstream keys(
        "balloonfight1 bomberman1 bomberman3 boss1 bubblebobble1 carnival castlevania1 course desertturkey "
        "doctorstechno dragonport dragonportnight fairypond firesofwaffletude govtechanthem grumpytown hilltopheights "
        "joust1 junglehunters market mcgreggor megaman3 metroid1 mushroomcaves mushroomnights mushroompipes "
        "mushroomsewers mushroomworks overworld overworldnight robottown slimepocalypse snowland spookyforest "
        "townnight vespamansion zelda1 zelda2 zelda3 zelda4 zelda5 zelda6");
    for (std::string key; keys >> key;) EXPECT_TRUE(fs::exists(fs::path("music") / (key + ".abc"))) << key;
}

} // namespace
} // namespace vandrel
