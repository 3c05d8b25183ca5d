// Logic cost of the game on a crowded board (bench/Crowd.h): one frame with 100, 300 and 1000
// live monsters and 20 towers firing (p50 and p99 of the frame, in µs), one A* search on the
// empty board and on the level-9 board, and one placement that makes 300 walkers re-plan.
#include "Crowd.h"

#include "engine/Device.h"

#include <benchmark/benchmark.h>

using namespace td;
using namespace td::bench;

namespace {

using Clock = std::chrono::steady_clock;

double Micros(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::micro>(b - a).count(); }

void BM_LogicFrame(benchmark::State& state) {
    Application::SetHeadless(true);
    World world;
    Crowd crowd(world, static_cast<int>(state.range(0)));
    std::vector<double> us;
    double monsters = 0;
    for (auto _ : state) {
        crowd.Refill();
        monsters += crowd.monsters();
        auto t0 = Clock::now();
        crowd.Step();
        double d = Micros(t0, Clock::now());
        us.push_back(d);
        state.SetIterationTime(d * 1e-6);
    }
    state.counters["p50_us"] = Percentile(us, 0.5);
    state.counters["p99_us"] = Percentile(us, 0.99);
    state.counters["monsters"] = monsters / static_cast<double>(us.size());
    state.counters["towers"] = crowd.towers();
}
BENCHMARK(BM_LogicFrame)->Arg(100)->Arg(300)->Arg(1000)->Iterations(1200)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A* between two corners of the empty board: every cell may be opened.
void BM_FindingPathEmpty(benchmark::State& state) {
    World world;
    Prefs::OpenInMemory();
    Log::SetQuiet(true);
    GameState* gs = world.CreateObject("GameState")->AddComponent<GameState>();
    FindPath* finder = world.CreateObject("FindPath")->AddComponent<FindPath>();
    for (int x = 0; x < 19; ++x)
        for (int y = 0; y < 19; ++y) gs->game_layout[x][y] = AStarNode(NodeDef::Empty, x, y);
    for (auto _ : state) benchmark::DoNotOptimize(finder->FindingPath(&gs->game_layout[0][0], &gs->game_layout[18][18]).size());
}
BENCHMARK(BM_FindingPathEmpty)->Unit(benchmark::kMicrosecond);

// A* from each entrance of the level-9 board to its end, as a monster plans.
void BM_FindingPathLevel9(benchmark::State& state) {
    Log::SetQuiet(true);
    Application::SetHeadless(true);
    Prefs::OpenInMemory();
    World world;
    LevelRunner run(world, 9, 1);
    GameState& gs = *GameState::Instance;
    size_t i = 0, cells = 0;
    for (auto _ : state) {
        auto route = FindPath::Instance->FindingPath(gs.grid_start[i++ % gs.grid_start.size()], gs.grid_end);
        cells = route.size();
        benchmark::DoNotOptimize(route.data());
    }
    state.counters["route_cells"] = static_cast<double>(cells);
    state.counters["entrances"] = static_cast<double>(gs.grid_start.size());
}
BENCHMARK(BM_FindingPathLevel9)->Unit(benchmark::kMicrosecond);

// One rock placed on the routes with 300 walkers on them: the board writes the cell and every
// walker whose remaining route is cut plans again. The rock is taken away untimed.
void BM_PlacementReplan300(benchmark::State& state) {
    Application::SetHeadless(true);
    World world;
    Crowd crowd(world, 300);
    GameState& gs = *GameState::Instance;
    // A route cell next to the entrance of the first route, whose loss still leaves a way.
    auto route = FindPath::Instance->FindingPath(gs.grid_start.front(), gs.grid_end);
    AStarNode* spot = nullptr;
    for (size_t i = route.size() / 2; i < route.size() - 1 && !spot; ++i) {
        AStarNode* n = route[i];
        if (n->value != NodeDef::Empty) continue;
        n->value = NodeDef::RockTower;
        bool ok = true;
        for (AStarNode* s : gs.grid_start) ok = ok && !FindPath::Instance->FindingPath(s, gs.grid_end).empty();
        n->value = NodeDef::Empty;
        if (ok) spot = n;
    }
    if (!spot) {
        state.SkipWithError("no route cell can take a rock");
        return;
    }
    double replanned = 0;
    for (auto _ : state) {
        crowd.Refill();
        auto t0 = Clock::now();
        Player::Instance->AddItemP1(AStarNode(NodeDef::RockTower, spot->x, spot->y), 0, Star::Star1);
        state.SetIterationTime(Micros(t0, Clock::now()) * 1e-6);
        replanned += crowd.monsters();
        if (ChrP1* rock = spot->script.get()) rock->Death(false, true);
        crowd.Step();  // the rock goes at the end of the frame
        spot->value = NodeDef::Empty;
        Player::Instance->GenerateP2NavPath();
    }
    state.counters["monsters"] = replanned / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PlacementReplan300)->Iterations(300)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
