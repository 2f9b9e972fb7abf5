#pragma once

#include "engine/geometry.hpp"

#include <bit>
#include <cstdint>

// Pixels as words, the four channels mixed at once, as resizing, sampling and turning pictures in software work on
// them.

namespace vandrel {

// A pixel as one word, whose bytes 0 and 2 are worked on as one pair and bytes 1 and 3 as another. All four channels
// are worked on alike, so which byte holds which channel makes no difference.
inline std::uint32_t word_of(Pixel pixel) {
    return std::bit_cast<std::uint32_t>(pixel);
}

inline Pixel pixel_of(std::uint32_t word) {
    return std::bit_cast<Pixel>(word);
}

// From a to b by a share in 256ths, for the four channels at once. No channel spills into the next.
inline std::uint32_t mix(std::uint32_t a, std::uint32_t b, std::uint32_t share) {
    constexpr std::uint32_t pairs = 0x00ff00ff, half = 0x00800080;
    const std::uint32_t rest = 256 - share;
    const std::uint32_t even = (((a & pairs) * rest + (b & pairs) * share + half) >> 8) & pairs;
    const std::uint32_t odd = (((a >> 8) & pairs) * rest + ((b >> 8) & pairs) * share + half) & ~pairs;
    return even | odd;
}

inline std::uint32_t in_256ths(float share) {
    return static_cast<std::uint32_t>(share * 256 + 0.5f);
}

} // namespace vandrel
