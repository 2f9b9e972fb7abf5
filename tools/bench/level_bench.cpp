#include "bench/shared.hpp"
#include "play/script.hpp"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

namespace vandrel::play {
namespace {

// A level with something in every cell but the knight's. Its pattern does not depend on its size, so that a small and
// a large one show the same from their top left corner.
struct CrowdedLevel {
    CrowdedLevel(int columns, int rows) {
        constexpr int codes[] = {2, 10, 250, 400, 267, 21, 100, 300, 415, 30, 277};
        play_line(table, fmt::format("level proving 1 {}x{}", columns, rows));
        for (int cell = 0; cell < columns * rows; ++cell)
            table.level->cells[cell + 1] = codes[(cell % columns + 3 * (cell / columns)) % std::ssize(codes)];
        for (const char* line : {"tile 340 5,3", "start guest", "enter proving 1", "tick 30"}) play_line(table, line);
    }

    Table table{shared()};
    Game& game = table.game();
};

// From the level's reply to the first tick of play. The aim: under 10 ms.
void build_full_level(benchmark::State& state) {
    CrowdedLevel level(50, 40);
    Game& game = level.game;
    for (auto _ : state) {
        state.PauseTiming();
        game.go(SceneId::game);
        game.tick();
        state.ResumeTiming();
        while (!game.attached(game.ops.gamecycle)) game.tick();
    }
}
BENCHMARK(build_full_level)->Unit(benchmark::kMillisecond);

// The aim of both: 2,000 cells cost at most 1.5 times as much as 200.
void level_tick(benchmark::State& state) {
    CrowdedLevel level(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) level.game.tick();
}
BENCHMARK(level_tick)->Args({20, 10})->Args({50, 40})->Unit(benchmark::kMicrosecond);

void level_frame(benchmark::State& state) {
    CrowdedLevel level(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) benchmark::DoNotOptimize(level.game.draw());
}
BENCHMARK(level_frame)->Args({20, 10})->Args({50, 40})->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace vandrel::play
