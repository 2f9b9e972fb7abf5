#include "bench/shared.hpp"
#include "platform/desktop/painter.hpp"
#include "play/script.hpp"

#include <benchmark/benchmark.h>

#include <fstream>
#include <malloc.h>

namespace vandrel::play {
namespace {

// A game that is painted at 1024 x 768 with no graphics card.
struct PaintedGame {
    Table table{shared()};
    Surface surface{SDL_CreateRGBSurfaceWithFormat(0, 1024, 768, 32, SDL_PIXELFORMAT_RGB888)};
    Painter painter{[this]() -> SDL_Surface& { return *surface; }, shared().art_folder};

    void frame() {
        table.tick();
        painter.paint(table.game().draw(), table.game().stage.view);
    }
};

double resident_mebibytes() {
    double total_pages = 0;
    double resident_pages = 0;
    std::ifstream("/proc/self/statm") >> total_pages >> resident_pages;
    return resident_pages * 4096 / (1 << 20);
}

// What is allocated and not yet freed, which unlike resident memory leaves out the heap's free gaps.
double allocated_mebibytes() {
    return static_cast<double>(mallinfo2().uordblks) / (1 << 20);
}

// The knight paces the market among its villagers.
void busy_town_frame(benchmark::State& timing) {
    PaintedGame game;
    for (const char* line : {"start guest", "enter kingdomtown 55", "place 16,15", "tick 200", "key down Right"})
        play_line(game.table, line);
    int frames = 0;
    for (auto _ : timing) {
        // Left wins while both are held.
        if (frames++ % 60 == 0) play_line(game.table, frames % 120 == 1 ? "key down Left" : "key up Left");
        game.frame();
    }
}
BENCHMARK(busy_town_frame)->Unit(benchmark::kMillisecond)->Iterations(1200);

// The title as it stands once its opening run has played: the sky's turning rays, the drifting clouds and the rows
// of scenery that pass by.
void title_frame(benchmark::State& timing) {
    PaintedGame game;
    play_line(game.table, "start title");
    for (int frame = 0; frame < 120; ++frame) game.frame();
    for (auto _ : timing) game.frame();
}
BENCHMARK(title_frame)->Unit(benchmark::kMillisecond)->Iterations(300);

// The opening run that a new player first sees, before the title: the knight in the field under the turning rays,
// the windmill and the birds, as a window shows it from its fourth second on.
void opening_frame(benchmark::State& timing) {
    PaintedGame game;
    for (int frame = 0; frame < 90; ++frame) game.frame();
    for (auto _ : timing) game.frame();
}
BENCHMARK(opening_frame)->Unit(benchmark::kMillisecond)->Iterations(210);

// Run it by itself, as the other benchmarks leave memory behind.
void two_hundred_level_changes(benchmark::State& timing) {
    const char* const round[]{"enter kingdomtown 55", "enter grumpyforest 45", "enter mushroomsewers 14",
                              "enter lakeside 55"};
    PaintedGame game;
    play_line(game.table, "start guest");
    int changes = 0;
    for (auto _ : timing) {
        play_line(game.table, "set health 100");
        play_line(game.table, round[changes++ % std::size(round)]);
        for (int frame = 0; frame < 5; ++frame) game.frame();
        if (changes == 40) {
            timing.counters["MiB after 40"] = resident_mebibytes();
            timing.counters["allocated after 40"] = allocated_mebibytes();
        }
    }
    timing.counters["MiB after 200"] = resident_mebibytes();
    timing.counters["allocated after 200"] = allocated_mebibytes();
}
BENCHMARK(two_hundred_level_changes)->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace
} // namespace vandrel::play
