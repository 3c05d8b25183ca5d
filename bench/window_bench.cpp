// Windowed frame time of the real game under the software renderer: level 9 with
// 300 walkers, 20 towers firing and their shells and effects (src/runner/Crowd.h), each frame one
// world step that draws, glFinish and the swap, after 150 untimed frames (the renderer's warm-up).
// Also the peak memory (max RSS) of the process,
// which holds nothing but this window. Runs on SDL's offscreen driver unless SDL_VIDEODRIVER
// says otherwise (x11 under xvfb-run).
//
// Arguments: walkers; 1 to time the frame's parts (the renderer then waits for the GPU after
// each part, so those runs' totals read a little high); the render scale in percent, 0 for the
// automatic one the game uses (its last value is reported as render_scale); the window's width,
// 1136 (x 640) or 1920 (x 1080).
//
// With TD_FRAME_PICTURES=DIR the frame after each run's last is written to DIR/<walkers>_<scale>_<width>.png,
// the same frame of the same crowd in every build, for comparing pictures before and after a
// change to the renderer.
#include "runner/Crowd.h"

#include "engine/Device.h"
#include "platform/SdlBackend.h"
#include "render/Renderer.h"
#include "render/Screenshot.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

using namespace td;
using namespace td::bench;

namespace {

// Frames drawn before the timed ones: far walkers' pictures are taken a few a frame, and
// what rests joins the kept picture after two seconds, so the first frames of a board are not
// yet its steady ones.
constexpr int kRenderWarmFrames = 150;

void BM_WindowFrame(benchmark::State& state) {
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SdlBackend backend;
    WindowOptions w;
    w.width = static_cast<int>(state.range(3));
    w.height = w.width == 1920 ? 1080 : 640;
    w.vsync = false;
    std::string error;
    if (!backend.Open(w, error)) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    Renderer renderer;
    renderer.Init(backend.GlslVersionLine());
    renderer.time_passes = state.range(1) != 0;
    renderer.dynamic_resolution = state.range(2) == 0;
    if (state.range(2) != 0) renderer.render_scale = static_cast<float>(state.range(2)) / 100.0f;
    {
        World world;
        Crowd crowd(world, static_cast<int>(state.range(0)));
        auto render = [&] { renderer.Render(world, backend.drawableWidth(), backend.drawableHeight()); };
        // The renderer's own warm-up, untimed: pictures of far walkers taken, what rests kept.
        for (int i = 0; i < kRenderWarmFrames; ++i) {
            crowd.Refill();
            backend.PollEvents();
            world.Step(LevelRunner::kFrame, render);
            glFinish();
            backend.Present();
        }
        std::vector<double> ms, prepare, opaque, transparent, post, ui;
        double triangles = 0, kept = 0;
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
            const RenderStats::Passes& p = renderer.stats().passes;
            prepare.push_back(p.prepare_ms);
            opaque.push_back(p.opaque_ms);
            transparent.push_back(p.transparent_ms);
            post.push_back(p.post_ms);
            ui.push_back(p.ui_ms);
            triangles = static_cast<double>(renderer.stats().triangles);
            kept = static_cast<double>(renderer.stats().kept_triangles);
        }
        if (renderer.time_passes) {
            state.counters["prepare_ms"] = Percentile(prepare, 0.5);
            state.counters["opaque_ms"] = Percentile(opaque, 0.5);
            state.counters["transp_ms"] = Percentile(transparent, 0.5);
            state.counters["post_ms"] = Percentile(post, 0.5);
            state.counters["ui_ms"] = Percentile(ui, 0.5);
        }
        state.counters["triangles"] = triangles;
        state.counters["kept_triangles"] = kept;
        state.counters["render_scale"] = renderer.render_scale;
        state.counters["median_ms"] = Percentile(ms, 0.5);
        state.counters["p99_ms"] = Percentile(ms, 0.99);
        state.counters["monsters"] = crowd.monsters();
        state.counters["towers"] = crowd.towers();
        state.counters["draw_calls"] = renderer.stats().draw_calls;
        state.counters["ui_draws"] = renderer.stats().ui_draws;
        state.counters["cameras"] = renderer.stats().cameras;
        state.counters["bloom_passes"] = renderer.stats().bloom_passes;
        state.counters["particles"] = renderer.stats().particles;
        if (const char* dir = std::getenv("TD_FRAME_PICTURES")) {
            // One frame more, read before the swap leaves the back buffer undefined.
            crowd.Refill();
            world.Step(LevelRunner::kFrame, render);
            glFinish();
            int fw = backend.drawableWidth(), fh = backend.drawableHeight();
            std::string path = std::string(dir) + "/" + std::to_string(state.range(0)) + "_" +
                               std::to_string(state.range(2)) + "_" + std::to_string(state.range(3)) + ".png";
            Screenshot::WritePng(path, fw, fh, Renderer::ReadPixels(fw, fh));
        }
    }
    struct rusage ru {};
    getrusage(RUSAGE_SELF, &ru);
    state.counters["max_rss_MB"] = static_cast<double>(ru.ru_maxrss) / 1024.0;
    state.SetLabel(backend.Description());
    renderer.Shutdown();
    backend.Close();
}
BENCHMARK(BM_WindowFrame)
    ->Args({300, 0, 100, 1136})
    ->Args({100, 0, 100, 1136})
    ->Args({0, 0, 100, 1136})
    ->Args({300, 0, 100, 1920})
    ->Args({300, 1, 100, 1136})
    ->Args({0, 1, 100, 1136})
    ->Args({300, 0, 75, 1136})
    ->Args({300, 1, 75, 1136})
    ->Args({300, 0, 0, 1136})
    ->Iterations(200)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
