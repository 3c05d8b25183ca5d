// Cost of the engine's own machinery: the frame loop over many components, instantiating a
// template hierarchy, and running many timed routines.
#include "engine/World.h"

#include <benchmark/benchmark.h>

using namespace td;

namespace {

// Measures the engine with two small components, one that works every frame and one that mostly
// waits. Each benchmark builds its own World and times whole steps of 1/60 s, so the figures
// include all that a step does.
class Spinner : public Component {
    COMPONENT(Spinner)
public:
    float angle = 0;
    void Update() override {
        angle += 90 * Time::deltaTime();
        transform()->SetLocalRotation(Quat::Euler(0, angle, 0));
    }
};

// Start launches a routine that never finishes. At 1/60 s a step, the half-second wait spans about
// 30 frames, so most steps find the routine still waiting.
class Ticker : public Component {
    COMPONENT(Ticker)
public:
    int ticks = 0;
    Routine Tick() {
        while (true) {
            co_await WaitForSeconds(0.5f);
            ++ticks;
        }
    }
    void Start() override { StartCoroutine(Tick()); }
};

// Each copy of the template is four objects, with a Spinner on the root and one on the head two
// levels down: 300 copies make 1200 objects and 600 updates a frame.
GameObject* MakeTemplate(World& w) {
    GameObject* t = w.CreateTemplate("unit");
    t->AddComponent<Spinner>();
    GameObject* body = w.CreateObject("body", t->transform());
    w.CreateObject("head", body->transform())->AddComponent<Spinner>();
    w.CreateObject("hp", t->transform());
    return t;
}

void BM_FrameWithComponents(benchmark::State& state) {
    World w;
    GameObject* tpl = MakeTemplate(w);
    GameObject* parent = w.CreateObject("board");
    for (int i = 0; i < state.range(0); ++i) w.Instantiate(tpl, parent->transform(), Vector3(i % 19, 0, i / 19));
    for (auto _ : state) w.Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithComponents)->Arg(100)->Arg(300)->Arg(1000);

void BM_InstantiateAndDestroy(benchmark::State& state) {
    World w;
    GameObject* tpl = MakeTemplate(w);
    GameObject* parent = w.CreateObject("board");
    for (auto _ : state) {
        GameObject* g = w.Instantiate(tpl, parent->transform(), Vector3(1, 0, 1));
        w.Destroy(g);
        // Stepping inside the loop keeps destroyed units from piling up across iterations, and its
        // cost is part of the figure.
        w.Step(1.0f / 60.0f);
    }
}
BENCHMARK(BM_InstantiateAndDestroy);

void BM_Routines(benchmark::State& state) {
    World w;
    for (int i = 0; i < state.range(0); ++i) w.CreateObject("t")->AddComponent<Ticker>();
    for (auto _ : state) w.Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Routines)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
