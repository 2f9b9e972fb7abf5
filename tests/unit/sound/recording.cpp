/*
 * Decodes sound files through SDL_mixer into float samples and measures their loudness and jumps.
 * The first Recording opens a mixer on SDL's dummy driver, so no sound device is needed, and later
 * ones share it until the program ends.
 */
#include "recording.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace vandrel {

namespace {

// The driver must be set before the device is opened. Allowing no changes of format keeps the
// output at stereo floats of the wanted rate, which the cast in Recording's constructor relies on.
struct SilentMixer {
    SilentMixer() {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (Mix_OpenAudioDevice(Recording::rate, AUDIO_F32SYS, Recording::channels, 4096, nullptr, 0) != 0) {
            throw std::runtime_error(Mix_GetError());
        }
    }
    ~SilentMixer() { Mix_CloseAudio(); }
};

// Whole frames are counted before multiplying by the channels, so a pair is not split: 0.005 s is
// 220.5 frames, cut to 220, hence 440 samples.
std::size_t samples_in(double seconds) {
    return static_cast<std::size_t>(seconds * Recording::rate) * Recording::channels;
}

} // namespace

Recording::Recording(const std::filesystem::path& file) {
    static const SilentMixer mixer;
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) return;
    const auto* decoded = reinterpret_cast<const float*>(chunk->abuf);
    samples.assign(decoded, decoded + chunk->alen / sizeof(float));
    Mix_FreeChunk(chunk);
}

double Recording::seconds() const {
    return static_cast<double>(samples.size()) / channels / rate;
}

std::span<const float> Recording::first(double seconds) const {
    return std::span(samples).first(std::min(samples_in(seconds), samples.size()));
}

std::span<const float> Recording::last(double seconds) const {
    return std::span(samples).last(std::min(samples_in(seconds), samples.size()));
}

double mean_level(std::span<const float> samples) {
    double power = 0;
    for (const float sample : samples) power += sample * sample;
    // Silence gives minus infinity, and an empty span gives NaN from 0 / 0.
    return 10 * std::log10(power / static_cast<double>(samples.size()));
}

double peak_level(std::span<const float> samples) {
    float peak = 0;
    for (const float sample : samples) peak = std::max(peak, std::abs(sample));
    return 20 * std::log10(peak);
}

float largest_step(std::span<const float> samples) {
    float step = 0;
    for (std::size_t i = Recording::channels; i < samples.size(); ++i) {
        step = std::max(step, std::abs(samples[i] - samples[i - Recording::channels]));
    }
    return step;
}

} // namespace vandrel
