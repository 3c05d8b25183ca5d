// Frame cost of the renderer on a 2000-mesh scene at 1136 x 640, drawn with and without
// instancing, on the GL context SDL gives with no display (Mesa's software renderer here).
// Each frame ends with glFinish, so the time is the whole frame, not just the submission.
//
//   SDL_VIDEODRIVER=offscreen ./render_bench
#include "engine/Camera.h"
#include "engine/Light.h"
#include "engine/Log.h"
#include "engine/MeshRenderer.h"
#include "engine/World.h"
#include "OffscreenContext.h"
#include "platform/SdlBackend.h"
#include "render/Renderer.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>

using namespace td;

namespace {

constexpr int kWidth = bench::kContextWidth, kHeight = bench::kContextHeight;

SdlBackend* Context() { return bench::OffscreenContext("render_bench"); }

// A board-like field of 2000 low-poly shapes: four meshes, two materials.
void BuildScene(World& world) {
    GameObject* camObj = world.CreateObject("camera");
    camObj->transform()->SetPosition({0, 14, -10});
    camObj->transform()->LookAt({0, 0, 8});
    camObj->AddComponent<Camera>();
    GameObject* sun = world.CreateObject("sun");
    sun->transform()->SetEulerAngles({50, -40, 0});
    sun->AddComponent<Light>();
    MeshPtr meshes[] = {Mesh::Cube(0.3f), Mesh::Sphere(0.18f, 8, 6), Mesh::Cylinder(0.15f, 0.35f, 8),
                        Mesh::Cone(0.18f, 0.35f, 8)};
    MaterialPtr mats[] = {std::make_shared<Material>("Standard"), std::make_shared<Material>("Standard")};
    mats[0]->SetColor(Color(0.8f, 0.3f, 0.2f));
    mats[1]->SetColor(Color(0.3f, 0.5f, 0.9f));
    for (int i = 0; i < 2000; ++i) {
        int x = i % 50, z = i / 50;
        GameObject* obj = world.CreateObject("m");
        obj->transform()->SetPosition({(float(x) - 24.5f) * 0.42f, 0.2f, float(z) * 0.5f});
        obj->transform()->SetEulerAngles({0, float(i * 37 % 360), 0});
        obj->AddComponent<MeshRenderer>(meshes[i % 4], mats[(i / 4) % 2]);
    }
}

void BM_Frame2000Meshes(benchmark::State& state) {
    Context();
    Log::SetQuiet(true);
    World world;
    BuildScene(world);
    Renderer renderer;
    renderer.Init("#version 330 core\n");
    renderer.dynamic_resolution = false;  // the figures are for the full picture
    renderer.instancing = state.range(0) != 0;
    renderer.Render(world, kWidth, kHeight);  // uploads
    glFinish();
    for (auto _ : state) {
        renderer.Render(world, kWidth, kHeight);
        glFinish();
    }
    state.counters["draw_calls"] = renderer.stats().draw_calls;
    state.counters["objects"] = renderer.stats().objects;
    state.SetLabel(renderer.instancing ? "instanced" : "one draw per mesh");
    renderer.Shutdown();
}
BENCHMARK(BM_Frame2000Meshes)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
