#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <vector>

namespace vandrel {

// A sound as the game's mixer decodes it.
struct Recording {
    static constexpr int rate = 44100;
    static constexpr int channels = 2;

    // Left and right in turn, from -1 to 1. Empty when the file is missing or no MP3.
    std::vector<float> samples;

    explicit Recording(const std::filesystem::path& file);

    double seconds() const;
    std::span<const float> first(double seconds) const;
    std::span<const float> last(double seconds) const;
};

// The mean level and the highest sample, in dB below full scale.
double mean_level(std::span<const float> samples);
double peak_level(std::span<const float> samples);

// The largest move from one sample of a channel to its next.
float largest_step(std::span<const float> samples);

} // namespace vandrel
