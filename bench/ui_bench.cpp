// UI costs per frame: walking the canvases, building geometry (text included), hit-testing a
// pointer, and laying out text cold (a new string) and warm (cached).
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTree.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace td;

namespace {

// A game-sized screen: `panels` panels, each an image with a button, a label and an icon.
struct Screenful {
    World world;
    explicit Screenful(int panels) {
        // Set before the canvas and its scaler exist, so both are created against the same screen
        // size in every run.
        Screen::SetSize(1136, 640);
        GameObject* root = world.CreateObject("Canvas");
        root->AddComponent<Canvas>();
        root->AddComponent<CanvasScaler>();
        for (int i = 0; i < panels; ++i) {
            GameObject* p = world.CreateObject("panel", root->transform());
            auto* rt = p->AddComponent<RectTransform>();
            // Ten panels to a row: panel 23 is column 3 of row 2, which puts it at (3 * 110 + 60,
            // 2 * 70 + 40) = (390, 180).
            rt->SetAnchor({0, 0}, {100, 60}, {float(i % 10) * 110 + 60, float(i / 10) * 70 + 40});
            p->AddComponent<Image>();
            p->AddComponent<Button>();
            GameObject* l = world.CreateObject("label", p->transform());
            l->AddComponent<RectTransform>()->Stretch();
            auto* t = l->AddComponent<Text>();
            // The number makes every label a different string, and the two scripts alternate so
            // that both fonts take part in each run.
            t->text = i % 2 ? "Level " + std::to_string(i) : "第" + std::to_string(i) + "关";
            t->font = i % 2 ? Font::kDefault : Font::kChinese;
            t->font_size = 18;
            t->alignment = TextAnchor::MiddleCenter;
            GameObject* icon = world.CreateObject("icon", p->transform());
            icon->AddComponent<RectTransform>()->SetAnchor({0, 1}, {16, 16});
            // The icon takes no pointer hits, so it does not cover the panel's image and button in
            // the hit test.
            icon->AddComponent<Image>()->raycast_target = false;
        }
    }
};

void BM_CollectUi(benchmark::State& state) {
    Screenful s(int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(UiTree::Collect(s.world));
    // Three graphics a panel (its image, the label and the icon), so 30 panels count as 90 items
    // an iteration.
    state.SetItemsProcessed(state.iterations() * state.range(0) * 3);
}
BENCHMARK(BM_CollectUi)->Arg(30)->Arg(100);

void BM_BuildUiGeometry(benchmark::State& state) {
    Screenful s(int(state.range(0)));
    // Kept outside the loop because clear() leaves the capacity in place: after the first elements
    // the figure is mostly building, not growing this vector.
    std::vector<UiMesh> meshes;
    for (auto _ : state) {
        for (const UiElement& e : UiTree::Collect(s.world)) {
            meshes.clear();
            e.graphic->BuildMeshes(e.rect, e.PixelsPerUnit(), meshes);
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BuildUiGeometry)->Arg(30)->Arg(100);

void BM_HitTest(benchmark::State& state) {
    // RaycastUI is given a point and no world, so s is here only to keep the canvas alive while
    // the loop runs.
    Screenful s(int(state.range(0)));
    float x = 0;
    for (auto _ : state) {
        // Sweeps the pointer right in steps of 7 so that successive tests land on and between
        // panels: 1099 still steps to 1106, which then wraps to 0.
        x = x > 1100 ? 0 : x + 7;
        benchmark::DoNotOptimize(EventSystem::RaycastUI({x, 300}));
    }
}
BENCHMARK(BM_HitTest)->Arg(30)->Arg(100);

void BM_TextLayoutCold(benchmark::State& state) {
    TextSettings settings;
    // The argument picks the font here and the sentence below, and the two must agree: 1 is
    // Chinese, 0 is English.
    settings.font = Font::Get(state.range(0) ? Font::kChinese : Font::kDefault);
    settings.font_size = 20;
    std::string text = state.range(0) ? "金币不足，无法升级这座塔。请先击败更多的怪物来获得金币。"
                                      : "Not enough coins to upgrade this tower. Defeat more monsters first.";
    for (auto _ : state) benchmark::DoNotOptimize(TextLayout::Layout(text, settings, Rect{0, 0, 300, 200}));
}
BENCHMARK(BM_TextLayoutCold)->Arg(0)->Arg(1);

void BM_TextLayoutBestFit(benchmark::State& state) {
    TextSettings settings;
    settings.font = Font::Get(Font::kDefault);
    // The layout picks a size from 10 to 60 that suits the 300 x 80 box, so font_size is left
    // unset.
    settings.best_fit = true;
    settings.min_size = 10;
    settings.max_size = 60;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            TextLayout::Layout("Not enough coins to upgrade this tower.", settings, Rect{0, 0, 300, 80}));
}
BENCHMARK(BM_TextLayoutBestFit);

}  // namespace

// Written out in place of BENCHMARK_MAIN so that the log is quiet before any benchmark runs; none
// of them silences it itself.
int main(int argc, char** argv) {
    Log::SetQuiet(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
