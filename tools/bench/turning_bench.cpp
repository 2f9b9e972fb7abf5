#include "platform/desktop/canvas.hpp"
#include "platform/desktop/sampler.hpp"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

namespace vandrel {
namespace {

// A drawing of 300 by 300 with a clear margin, as the sun's rays and the figures are.
Bitmap drawing(int width, int height) {
    Bitmap picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool painted = x > width / 8 && x < width * 7 / 8 && y > height / 8 && y < height * 7 / 8;
            const auto byte = [](int value) { return static_cast<std::uint8_t>(value & 255); };
            if (painted) picture.row(y)[x] = {byte(x), byte(y), byte(x ^ y), 255};
        }
    return picture;
}

constexpr double degrees = 17;

// The drawing turned into 440 by 440 pixels through the game's own sampler, one by one and four at a time.
void turned_by_the_game(benchmark::State& timing) {
    const Bitmap source = drawing(300, 300);
    const auto sampling = static_cast<Sampling>(timing.range(0));
    const Transform place = Transform::placed({220, 220}, 300, 300, degrees) * Transform::placed({-0.5, -0.5});
    const Transform to_unit = place.inverse();
    const Point step{to_unit.a, to_unit.b};
    // The part of each row that lies inside the picture, as a Warp finds it before it samples.
    std::vector<std::pair<int, int>> inside(440, {440, 0});
    for (int y = 0; y < 440; ++y)
        for (int x = 0; x < 440; ++x) {
            const Point at = to_unit.apply(Point{x + 0.5, y + 0.5});
            if (at.x >= 0 && at.x <= 1 && at.y >= 0 && at.y <= 1) inside[y] = {std::min(inside[y].first, x), x + 1};
        }
    Bitmap out(440, 440);
    for (auto _ : timing) {
        for (int y = 0; y < 440; ++y) {
            const auto [first, last] = inside[y];
            if (first < last)
                sample_run(source, to_unit.apply(Point{first + 0.5, y + 0.5}), step,
                           std::span(out.row(y) + first, out.row(y) + last), sampling);
        }
        benchmark::DoNotOptimize(out.pixels.data());
    }
}
BENCHMARK(turned_by_the_game)
    ->Arg(static_cast<int>(Sampling::singly))
    ->Arg(static_cast<int>(Sampling::by_fours))
    ->Unit(benchmark::kMicrosecond);

// The same through pixman's bilinear filter.
void turned_by_pixman(benchmark::State& timing) {
    const Picture source(drawing(300, 300));
    const Picture out(Bitmap(440, 440));
    // From the pixels shown to the drawing's, in 16.16 fixed point.
    const Transform to_source =
        (Transform::placed({220, 220}, 1, 1, degrees) * Transform::placed({-150, -150})).inverse();
    pixman_transform_t transform;
    pixman_transform_init_identity(&transform);
    const auto fixed = [](double value) { return pixman_double_to_fixed(value); };
    transform.matrix[0][0] = fixed(to_source.a), transform.matrix[0][1] = fixed(to_source.c);
    transform.matrix[0][2] = fixed(to_source.tx), transform.matrix[1][0] = fixed(to_source.b);
    transform.matrix[1][1] = fixed(to_source.d), transform.matrix[1][2] = fixed(to_source.ty);
    pixman_image_set_transform(source.image(), &transform);
    pixman_image_set_filter(source.image(), PIXMAN_FILTER_BILINEAR, nullptr, 0);
    for (auto _ : timing) {
        pixman_image_composite32(PIXMAN_OP_SRC, source.image(), nullptr, out.image(), 0, 0, 0, 0, 0, 0, 440, 440);
        benchmark::DoNotOptimize(out.bitmap().pixels.data());
    }
}
BENCHMARK(turned_by_pixman)->Unit(benchmark::kMicrosecond);

// A backdrop of 1418 by 440 halved, by the game's own resize.
void halved_by_the_game(benchmark::State& timing) {
    const Bitmap source = drawing(1418, 440);
    for (auto _ : timing) benchmark::DoNotOptimize(resized(source, 709, 220).pixels.data());
}
BENCHMARK(halved_by_the_game)->Unit(benchmark::kMicrosecond);

// The same through pixman's separable convolution, a box filter of two taps each way, as for halving.
void halved_by_pixman(benchmark::State& timing) {
    const Picture source(drawing(1418, 440));
    pixman_transform_t transform;
    pixman_transform_init_scale(&transform, pixman_double_to_fixed(2), pixman_double_to_fixed(2));
    pixman_image_set_transform(source.image(), &transform);
    int count = 0;
    pixman_fixed_t* const parameters = pixman_filter_create_separable_convolution(
        &count, pixman_double_to_fixed(2), pixman_double_to_fixed(2), PIXMAN_KERNEL_BOX, PIXMAN_KERNEL_BOX,
        PIXMAN_KERNEL_BOX, PIXMAN_KERNEL_BOX, 4, 4);
    pixman_image_set_filter(source.image(), PIXMAN_FILTER_SEPARABLE_CONVOLUTION, parameters, count);
    free(parameters);
    for (auto _ : timing) {
        const Picture out(Bitmap(709, 220));
        pixman_image_composite32(PIXMAN_OP_SRC, source.image(), nullptr, out.image(), 0, 0, 0, 0, 0, 0, 709, 220);
        benchmark::DoNotOptimize(out.bitmap().pixels.data());
    }
}
BENCHMARK(halved_by_pixman)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace vandrel
