// Logic cost of the game on a crowded board (bench/Crowd.h): one frame with 100, 300 and 1000
// live monsters and 20 towers firing (p50 and p99 of the frame, in µs), one A* search on the
// empty board and on the level-9 board, and one placement that makes 300 walkers re-plan.
// Every heap allocation of this binary is counted (the global operator new is replaced below),
// so the frame benchmark also reports allocations per frame of a steady crowd.
#include "Crowd.h"

#include "engine/Device.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<uint64_t> g_allocations{0};
}  // namespace

// GCC takes the replaced pair for a mismatch of new and free.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

using namespace td;
using namespace td::bench;

namespace {

using Clock = std::chrono::steady_clock;

double Micros(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::micro>(b - a).count(); }

void BM_LogicFrame(benchmark::State& state) {
    Application::SetHeadless(true);
    World world;
    world.SetDrawn(false);  // the logic alone, as a headless run steps it: nothing draws this world
    Crowd crowd(world, static_cast<int>(state.range(0)));
    std::vector<double> us;
    us.reserve(static_cast<size_t>(state.max_iterations));
    double monsters = 0;
    uint64_t allocations = 0;
    for (auto _ : state) {
        crowd.Refill();
        monsters += crowd.monsters();
        const uint64_t before = g_allocations.load(std::memory_order_relaxed);
        auto t0 = Clock::now();
        crowd.Step();
        double d = Micros(t0, Clock::now());
        allocations += g_allocations.load(std::memory_order_relaxed) - before;
        us.push_back(d);
        state.SetIterationTime(d * 1e-6);
    }
    if (!crowd.running()) {
        state.SkipWithError("the game stopped during the frames (hearts ran out?)");
        return;
    }
    state.counters["p50_us"] = Percentile(us, 0.5);
    state.counters["p99_us"] = Percentile(us, 0.99);
    state.counters["monsters"] = monsters / static_cast<double>(us.size());
    state.counters["towers"] = crowd.towers();
    // The frame alone: refilling the crowd (untimed) makes walkers, which allocate.
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(us.size());
}
BENCHMARK(BM_LogicFrame)->Arg(100)->Arg(300)->Arg(1000)->Iterations(1200)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The search remembers the routes of the last few boards of walls, so a benchmark of the search
// itself never repeats a board and an end it has just seen (there is room for four).

// A* between two corners of the empty board: every cell may be opened. Each corner in turn is
// the end, on the empty board and then with one rock in the centre: eight boards and ends.
void BM_FindingPathEmpty(benchmark::State& state) {
    World world;
    Prefs::OpenInMemory();
    Log::SetQuiet(true);
    GameState* gs = world.CreateObject("GameState")->AddComponent<GameState>();
    FindPath* finder = world.CreateObject("FindPath")->AddComponent<FindPath>();
    for (int x = 0; x < 19; ++x)
        for (int y = 0; y < 19; ++y) gs->game_layout[x][y] = AStarNode(NodeDef::Empty, x, y);
    const int corners[4][2] = {{0, 0}, {18, 18}, {0, 18}, {18, 0}};
    size_t i = 0;
    for (auto _ : state) {
        const int k = static_cast<int>(i % 4);
        gs->game_layout[9][9].value = i % 8 < 4 ? NodeDef::Empty : NodeDef::RockTower;
        ++i;
        AStarNode* s = &gs->game_layout[corners[k][0]][corners[k][1]];
        AStarNode* e = &gs->game_layout[18 - corners[k][0]][18 - corners[k][1]];
        benchmark::DoNotOptimize(finder->FindingPath(s, e).size());
    }
}
BENCHMARK(BM_FindingPathEmpty)->Unit(benchmark::kMicrosecond);

// A* from each entrance of the level-9 board to its end, as a monster plans. With argument 0,
// one corner of the board frame, walled in by the frame, turns walkable and back between
// searches: the route and the cells searched stay the same, but the board is new to the search
// every time. With argument 1 the board stays as it is: what a monster pays that re-plans from
// a cell another has just planned from.
void BM_FindingPathLevel9(benchmark::State& state) {
    Log::SetQuiet(true);
    Application::SetHeadless(true);
    Prefs::OpenInMemory();
    World world;
    LevelRunner run(world, 9, 1);
    GameState& gs = *GameState::Instance;
    std::vector<AStarNode*> hidden;  // frame corners with only walls around them
    if (state.range(0) == 0) {
        for (auto [x, y] : {std::pair{0, 0}, {18, 0}, {0, 18}, {18, 18}}) {
            AStarNode* n = &gs.game_layout[x][y];
            bool shut = n->isWall();
            for (AStarNode* m : FindPath::Instance->getNeibourhood(n)) shut = shut && m->isWall();
            if (shut) hidden.push_back(n);
        }
    }
    const NodeDef was = hidden.empty() ? NodeDef::None : hidden.front()->value;
    size_t i = 0, cells = 0;
    for (auto _ : state) {
        for (AStarNode* n : hidden) n->value = was;
        const size_t k = i % (hidden.size() + 1);
        if (k < hidden.size()) hidden[k]->value = NodeDef::Empty;
        auto route = FindPath::Instance->FindingPath(gs.grid_start[i++ % gs.grid_start.size()], gs.grid_end);
        cells = route.size();
        benchmark::DoNotOptimize(route.data());
    }
    for (AStarNode* n : hidden) n->value = was;
    state.counters["route_cells"] = static_cast<double>(cells);
    state.counters["entrances"] = static_cast<double>(gs.grid_start.size());
    state.counters["boards"] = static_cast<double>(hidden.size() + 1);
}
BENCHMARK(BM_FindingPathLevel9)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One rock placed on the routes with 300 walkers on them: the board writes the cell and every
// walker whose remaining route is cut plans again. The rock is taken away untimed. It goes on five
// cells in turn, so each placement makes a board the search has not seen lately.
void BM_PlacementReplan300(benchmark::State& state) {
    Application::SetHeadless(true);
    World world;
    Crowd crowd(world, 300);
    GameState& gs = *GameState::Instance;
    // Cells of the second half of the first route whose loss still leaves every way open.
    auto route = FindPath::Instance->FindingPath(gs.grid_start.front(), gs.grid_end);
    std::vector<AStarNode*> spots;
    for (size_t i = route.size() / 2; i + 1 < route.size() && spots.size() < 5; ++i) {
        AStarNode* n = route[i];
        if (n->value != NodeDef::Empty) continue;
        n->value = NodeDef::RockTower;
        bool ok = true;
        for (AStarNode* s : gs.grid_start) ok = ok && !FindPath::Instance->FindingPath(s, gs.grid_end).empty();
        n->value = NodeDef::Empty;
        if (ok) spots.push_back(n);
    }
    if (spots.empty()) {
        state.SkipWithError("no route cell can take a rock");
        return;
    }
    double replanned = 0;
    size_t turn = 0;
    for (auto _ : state) {
        AStarNode* spot = spots[turn++ % spots.size()];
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
    state.counters["spots"] = static_cast<double>(spots.size());
}
BENCHMARK(BM_PlacementReplan300)->Iterations(300)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
