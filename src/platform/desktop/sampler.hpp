#pragma once

#include "platform/desktop/bitmap.hpp"

#include <span>

// Sampling pictures bilinearly in software, which turning them does.

namespace vandrel {

// How many pixels a Warp samples at once: one by one, or four at a time with the processor's SSE2 instructions. Both
// give the same pixels.
enum class Sampling { singly, by_fours };
Sampling widest_sampling();

// Samples a picture bilinearly along a run of clear pixels, from `at` in its unit square on, moving by `step` a pixel,
// as a Warp does for the runs that lie inside it. A way wider than the widest is taken as the widest.
void sample_run(const Bitmap& picture, Point at, Point step, std::span<Pixel> run, Sampling sampling);

} // namespace vandrel
