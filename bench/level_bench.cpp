// Cost of playing a level headless: frames of the real game scene with the board full of
// walking monsters (level 9, both side doors open, no one shooting), and booting a level.
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "board/Player.h"
#include "runner/LevelRunner.h"

#include <benchmark/benchmark.h>

using namespace td;

namespace {

// One frame in the middle of day 2, with about fifty monsters on their way.
void BM_LevelFrame(benchmark::State& state) {
    Log::SetQuiet(true);
    Prefs::OpenInMemory();
    World world;
    LevelRunner run(world, 9, 1);
    run.AdvanceTo(MTime(2, 3));
    for (auto _ : state) {
        run.Step();
        if (run.Result() != "running") state.SkipWithError("the run ended");
    }
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["monsters"] = static_cast<double>(Player::Instance->GetChrP2s().size());
}
BENCHMARK(BM_LevelFrame)->Iterations(600)->Unit(benchmark::kMicrosecond);

void BM_BootLevel(benchmark::State& state) {
    Log::SetQuiet(true);
    Prefs::OpenInMemory();
    for (auto _ : state) {
        World world;
        LevelRunner run(world, 6, 1);
        benchmark::DoNotOptimize(run.booted());
    }
}
BENCHMARK(BM_BootLevel)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
