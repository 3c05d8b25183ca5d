// Windowed frame time of the real game at 1136 x 640 under the software renderer: level 9 with
// 300 walkers, 20 towers firing and their shells and effects (bench/Crowd.h), each frame one
// world step that draws, glFinish and the swap. Also the peak memory (max RSS) of the process,
// which holds nothing but this window. Runs on SDL's offscreen driver unless SDL_VIDEODRIVER
// says otherwise (x11 under xvfb-run).
#include "Crowd.h"

#include "engine/Device.h"
#include "platform/SdlBackend.h"
#include "render/Renderer.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

using namespace td;
using namespace td::bench;

namespace {

constexpr int kWidth = 1136, kHeight = 640;

void BM_WindowFrame(benchmark::State& state) {
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SdlBackend backend;
    WindowOptions w;
    w.width = kWidth;
    w.height = kHeight;
    w.vsync = false;
    std::string error;
    if (!backend.Open(w, error)) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    Renderer renderer;
    renderer.Init(backend.GlslVersionLine());
    {
        World world;
        Crowd crowd(world, static_cast<int>(state.range(0)));
        auto render = [&] { renderer.Render(world, backend.drawableWidth(), backend.drawableHeight()); };
        std::vector<double> ms;
        for (auto _ : state) {
            crowd.Refill();
            backend.PollEvents();
            auto t0 = std::chrono::steady_clock::now();
            world.Step(LevelRunner::kFrame, render);
            glFinish();
            backend.Present();
            double d = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            ms.push_back(d);
            state.SetIterationTime(d * 1e-3);
        }
        state.counters["median_ms"] = Percentile(ms, 0.5);
        state.counters["p99_ms"] = Percentile(ms, 0.99);
        state.counters["monsters"] = crowd.monsters();
        state.counters["towers"] = crowd.towers();
        state.counters["draw_calls"] = renderer.stats().draw_calls;
        state.counters["particles"] = renderer.stats().particles;
    }
    struct rusage ru {};
    getrusage(RUSAGE_SELF, &ru);
    state.counters["max_rss_MB"] = static_cast<double>(ru.ru_maxrss) / 1024.0;
    state.SetLabel(backend.Description());
    renderer.Shutdown();
    backend.Close();
}
BENCHMARK(BM_WindowFrame)->Arg(300)->Iterations(300)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
