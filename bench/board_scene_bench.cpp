// Frame cost of the level scene as the player sees it: level 10's board with its scenery, floor
// picture, towers and HUD, and 0, 100 or 300 walking monsters from the generator (a quarter of
// them bosses with their bars), with the camera's bloom on or off, drawn at
// 1136 x 640 on the GL context SDL gives with no display (Mesa's software renderer here). Each
// frame is one game step plus the draw, ending with glFinish.
//
//   SDL_VIDEODRIVER=offscreen ./board_scene_bench
#include "board/Player.h"
#include "characters/monsters/ChrP2.h"
#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "OffscreenContext.h"
#include "platform/SdlBackend.h"
#include "presentation/BloomRenderer.h"
#include "render/Renderer.h"
#include "runner/LevelRunner.h"
#include "waves/MakeAnimalManager.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>

using namespace td;

namespace {

constexpr int kWidth = bench::kContextWidth, kHeight = bench::kContextHeight;

void OpenContext() { bench::OffscreenContext("board_scene_bench"); }

// `count` monsters of the first round, spread over the field's free cells, walking.
void Crowd(int count) {
    Player* player = Player::Instance.get();
    MakeAnimalManager* maker = MakeAnimalManager::Instance.get();
    if (!player || !maker) return;
    GameObject* kinds[] = {maker->GetNormal(), maker->GetNormal(), maker->GetNormal(), maker->GetBoss()};
    for (int i = 0; i < count; ++i) {
        const int x = 2 + Random::Range(0, 15), y = 2 + Random::Range(0, 15);
        GameObject* obj = World::Current().Instantiate(kinds[i % 4], player->monster_p2_parent->transform(),
                                                       Vector3(static_cast<float>(x), 0, static_cast<float>(y)));
        auto* chr = obj->GetComponent<ChrP2>();
        player->AddItemP2(chr);
        chr->is_copy = false;
        chr->SetLevel(40);  // tough enough to stay on the board while it is measured
    }
}

void BM_LevelTenFrame(benchmark::State& state) {
    OpenContext();
    Log::SetQuiet(true);
    Application::SetHeadless(true);  // no music synthesis; the picture is the same
    Prefs::OpenInMemory();
    Screen::SetSize(kWidth, kHeight);
    World world;
    LevelRunner run(world, 10);
    Renderer renderer;
    renderer.Init("#version 330 core\n");
    renderer.dynamic_resolution = false;  // the figures are for the full picture
    Crowd(static_cast<int>(state.range(0)));
    if (state.range(1) == 0)
        if (Camera* cam = Camera::main())
            if (auto* bloom = cam->gameObject()->GetComponent<BloomRenderer>()) bloom->SetEnabled(false);
    for (int i = 0; i < 5; ++i) {  // uploads and first frames
        world.Step(LevelRunner::kFrame, [&] { renderer.Render(world, kWidth, kHeight); });
        glFinish();
    }
    for (auto _ : state) {
        world.Step(LevelRunner::kFrame, [&] { renderer.Render(world, kWidth, kHeight); });
        glFinish();
    }
    state.counters["monsters"] = static_cast<double>(Player::Instance->GetChrP2s().size());
    state.counters["draw_calls"] = renderer.stats().draw_calls;
    state.counters["objects"] = renderer.stats().objects;
    state.SetLabel(state.range(1) ? "bloom" : "no bloom");
    renderer.Shutdown();
    Application::SetHeadless(false);
}
BENCHMARK(BM_LevelTenFrame)
    ->ArgsProduct({{0, 100, 300}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
