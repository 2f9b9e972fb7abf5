#include "platform/desktop/canvas.hpp"

#include <benchmark/benchmark.h>

namespace vandrel {
namespace {

constexpr int width = 1024, height = 768;

// A screen of the night's colours and a map of its dark, lit in a round in the middle.
struct Night {
    Picture screen{Bitmap(width, height)};
    Picture map{Bitmap(width, height)};

    Night() {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const auto byte = [](int value) { return static_cast<std::uint8_t>(value & 255); };
                screen.bitmap().row(y)[x] = {byte(x ^ y), byte(y), byte(x), 255};
                const int off = (x - width / 2) * (x - width / 2) + (y - height / 2) * (y - height / 2);
                const std::uint8_t lit = off < 300 * 300 ? 255 : 110;
                map.bitmap().row(y)[x] = {lit, lit, lit, 255};
            }
    }
};

// The screen multiplied by the map through pixman's multiply.
void dark_by_multiply(benchmark::State& timing) {
    Night night;
    for (auto _ : timing) {
        pixman_image_composite32(PIXMAN_OP_MULTIPLY, night.map.image(), nullptr, night.screen.image(), 0, 0, 0, 0, 0, 0,
                                 width, height);
        benchmark::DoNotOptimize(night.screen.bitmap().pixels.data());
    }
}
BENCHMARK(dark_by_multiply)->Unit(benchmark::kMicrosecond);

// The same, the map serving as a mask of one alpha for each channel, as the game lifts the dark.
void dark_by_mask(benchmark::State& timing) {
    Night night;
    const pixman_color_t white{0xffff, 0xffff, 0xffff, 0xffff};
    const Image whole(pixman_image_create_solid_fill(&white));
    pixman_image_set_component_alpha(night.map.image(), true);
    for (auto _ : timing) {
        pixman_image_composite32(PIXMAN_OP_IN_REVERSE, whole.get(), night.map.image(), night.screen.image(), 0, 0, 0, 0,
                                 0, 0, width, height);
        benchmark::DoNotOptimize(night.screen.bitmap().pixels.data());
    }
}
BENCHMARK(dark_by_mask)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace vandrel
