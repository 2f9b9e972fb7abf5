/*
 * Plays sounds through the mixer into a raw file and measures in it how loud one pitch is, so that
 * the tests judge what would be heard. SetUp makes the sounds and points SDL at the file; each
 * call of listen then waits for a fresh second of output and gives the range of levels in it,
 * which heard and silent hold against their limits.
 */
#include "platform/desktop/mixer.hpp"
#include "scratch.hpp"

#include <complex>
#include <fstream>
#include <gtest/gtest.h>
#include <numbers>
#include <thread>

namespace vandrel {
namespace {

constexpr int rate = 44100;
// 882 samples, a fiftieth of a second, in which 400 Hz makes 8 whole waves and 1500 Hz makes 30,
// so neither pitch leaks into the other's measure.
constexpr int window = rate / 50;
constexpr double track_pitch = 400, effect_pitch = 1500;

// The real mixer on the driver that writes to a file, with a short hum for a track and a long beep for an effect.
class MixerOnDisk : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(
            folder.run("mkdir sounds music && tone() { sox -n -r 44100 -c 2 -b 16 tone.wav synth $1 sine $2 vol 0.3"
                       " && lame --quiet tone.wav $3; } && tone 0.3 400 music/hum.mp3 && tone 9 1500 sounds/beep.mp3"));
        // The mixer, a member, is built before SetUp runs, so these settings work only as long as
        // it opens its device later than in its constructor.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", (folder.path / "out.raw").c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "2", 1);
    }

    // The softest and loudest that a pitch gets in the next second of sound, from 0 to 1.
    std::pair<double, double> listen(double pitch) {
        const auto file = folder.path / "out.raw";
        // Four bytes make a frame: two channels of 16 bits. Another fifth of a second is skipped,
        // so that sound from before the last call is not measured.
        const std::size_t start = std::filesystem::file_size(file) / 4 + rate / 5;
        while (std::filesystem::file_size(file) < (start + rate) * 4)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // Only that second is read: on a busy machine the file grows faster than it can be read whole.
        std::vector<std::int16_t> samples(rate * 2);
        std::ifstream(file, std::ios::binary).seekg(start * 4).read(reinterpret_cast<char*>(samples.data()), rate * 4);
        std::pair range{1.0, 0.0};
        for (std::size_t from = 0; from + window <= rate; from += window) {
            std::complex<double> sum;
            for (int at = 0; at < window; ++at)
                sum += std::polar(1.0, 2 * std::numbers::pi * pitch * at / rate) * (samples[(from + at) * 2] / 32768.0);
            // The wave's amplitude: a tone made at volume 0.3 gives about 0.3, and about 0.15 at
            // half volume.
            const double level = 2 * std::abs(sum) / window;
            range = {std::min(range.first, level), std::max(range.second, level)};
        }
        return range;
    }

    // The softest window must pass, so even a short gap between loops of the 0.3 second hum fails.
    bool heard(double pitch) { return listen(pitch).first > 0.25; }
    bool silent(double pitch) { return listen(pitch).second < 0.02; }

    Scratch folder;
    Mixer mixer{folder.path};
};

TEST_F(MixerOnDisk, PlaysAnEffectOverAStreamedTrackThatLoopsWithoutAGap) {
    ASSERT_TRUE(mixer.play_music_data(folder.read("music/hum.mp3")));
    const auto beep = mixer.play_effect("beep");
    EXPECT_TRUE(heard(effect_pitch));
    EXPECT_TRUE(heard(track_pitch));

    mixer.stop_effect(beep);
    EXPECT_TRUE(silent(effect_pitch));
    mixer.set_music_volume(0.5);
    EXPECT_NEAR(listen(track_pitch).second, 0.15, 0.02);

    ASSERT_TRUE(mixer.play_music("hum", Audio::Repeat::forever));
    mixer.play_effect("beep");
    mixer.stop_effect(beep);
    EXPECT_TRUE(heard(effect_pitch)) << "an old channel stopped a new sound";
    EXPECT_TRUE(heard(track_pitch)) << "a new track starts at full volume";

    mixer.stop_all();
    EXPECT_TRUE(silent(effect_pitch));
    EXPECT_TRUE(silent(track_pitch));
}

TEST_F(MixerOnDisk, ATrackPlayedOnceEnds) {
    ASSERT_TRUE(mixer.play_music("hum", Audio::Repeat::once));
    // Lets a second go by, in which the hum, played once, runs out.
    listen(track_pitch);
    EXPECT_TRUE(silent(track_pitch));
}

TEST_F(MixerOnDisk, RefusesWhatIsNoTrack) {
    EXPECT_FALSE(mixer.play_music("missing", Audio::Repeat::forever));
    EXPECT_FALSE(mixer.play_music_data("<html>Not found</html>"));
    EXPECT_FALSE(mixer.play_music_data(""));
    EXPECT_NE(mixer.play_effect("missing"), 0);
}

TEST_F(MixerOnDisk, WithoutADeviceTheGameGoesOn) {
    // Replaces the "disk" that SetUp chose; playing must still report success.
    setenv("SDL_AUDIODRIVER", "none", 1);
    EXPECT_TRUE(mixer.play_music("hum", Audio::Repeat::forever));
    EXPECT_NE(mixer.play_effect("beep"), 0);
    mixer.stop_all();
}

} // namespace
} // namespace vandrel
