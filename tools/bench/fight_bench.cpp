#include "bench/shared.hpp"
#include "game/play/shots.hpp"
#include "play/script.hpp"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>

namespace vandrel::play {
namespace {

constexpr int walkers = 40;
constexpr int walker_types[] = {1, 2, 3, 5, 7, 14, 16, 20, 22, 35};
constexpr int piercing_blade = 6;

// A boss and forty walkers in a yard that fits the screen, amid 2,000 cells of scenery.
class Brawl {
public:
    Brawl() {
        for (const char* line : {"level proving 1 50x40", "tile 2 0,0-49,39", "tile 250 18,15-32,25", "tile 340 25,20",
                                 "tile 1001 29,20", "start guest", "enter proving 1"})
            play_line(table_, line);
    }

    // Replaces the walkers and shots that are used up, and heals the knight.
    void top_up() {
        Game& game = table_.game();
        game.state.stats.health = game.state.stats.maxhealth = 1000;
        for (auto count = table_.nodes_of("Enemy1").size(); count < walkers; ++count) {
            const Point at{(19.5 + game.random.index(13)) * 64, (16.9 + game.random.index(9)) * 64};
            game["ground.enemies"].add("Enemy1", walker_types[made_++ % std::size(walker_types)], at);
            ++game.state.play.totalmonsters;
        }
        game.state.shots.projtype = piercing_blade;
        for (int slot = 1; slot <= game.state.shots.proj.size(); ++slot) {
            if (!shot_parked(shot_clip(game, slot))) continue;
            game.state.action.lastmove = game.random.pick({Pose::faceleft, Pose::faceright, Pose::faceup});
            projshoot(game);
        }
    }

    bool boss_stands() { return table_.game().state.stats.bosses == 0; }
    void tick() { table_.game().tick(); }

private:
    Table table_{shared()};
    std::size_t made_ = 0;
};

// One tick of a boss, 40 walkers and 10 shots, without drawing. The aim: 99 ticks in 100 take under 1 ms.
void fight_tick(benchmark::State& state) {
    std::optional<Brawl> brawl;
    std::vector<double> seconds;
    for (auto _ : state) {
        if (!brawl || !brawl->boss_stands()) brawl.emplace();
        brawl->top_up();
        const auto start = std::chrono::steady_clock::now();
        brawl->tick();
        seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        state.SetIterationTime(seconds.back());
    }
    std::sort(seconds.begin(), seconds.end());
    state.counters["p99_ms"] = seconds[seconds.size() * 99 / 100] * 1000;
}
BENCHMARK(fight_tick)->UseManualTime()->Iterations(5000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace vandrel::play
