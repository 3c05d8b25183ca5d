// Logic cost of the game on a crowded board (src/runner/Crowd.h): one frame with 100, 300 and 1000
// live monsters and 20 towers firing (p50 and p99 of the frame, in µs), one A* search on the
// empty board and on the level-9 board, and one placement that makes 300 walkers re-plan.
// Every heap allocation of this binary is counted (the global operator new is replaced below),
// so the frame benchmark also reports allocations per frame of a steady crowd.
#include "runner/Crowd.h"

#include "engine/Device.h"

#include <benchmark/benchmark.h>

#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string_view>

namespace {
std::atomic<uint64_t> g_allocations{0};

// CROWD_ALLOC_SITES=1 (or =late, for the second half of the frames) lists where the timed frames
// allocate: each allocation's call stack is kept
// (in malloc'd memory, outside the count) and the stacks are printed with their counts at exit,
// as addresses in this binary for addr2line.
constexpr int kSiteDepth = 14;
struct Site {
    void* frames[kSiteDepth];
    int depth;
};
Site* g_sites = nullptr;
size_t g_site_count = 0, g_site_room = 0;
bool g_keep_sites = false;
thread_local bool g_in_hook = false;

void KeepSite() {
    if (!g_keep_sites || g_in_hook) return;
    g_in_hook = true;
    if (g_site_count == g_site_room) {
        g_site_room = g_site_room ? g_site_room * 2 : 4096;
        g_sites = static_cast<Site*>(std::realloc(g_sites, g_site_room * sizeof(Site)));
    }
    Site& s = g_sites[g_site_count++];
    s.depth = backtrace(s.frames, kSiteDepth);
    g_in_hook = false;
}

void PrintSites(size_t frames) {
    Dl_info self{};
    dladdr(reinterpret_cast<void*>(&PrintSites), &self);
    const auto base = reinterpret_cast<uintptr_t>(self.dli_fbase);
    std::sort(g_sites, g_sites + g_site_count, [](const Site& a, const Site& b) {
        return std::lexicographical_compare(a.frames, a.frames + a.depth, b.frames, b.frames + b.depth);
    });
    for (size_t i = 0; i < g_site_count;) {
        size_t j = i;
        while (j < g_site_count && g_sites[j].depth == g_sites[i].depth &&
               std::equal(g_sites[i].frames, g_sites[i].frames + g_sites[i].depth, g_sites[j].frames))
            ++j;
        std::fprintf(stderr, "site %.2f/frame:", static_cast<double>(j - i) / static_cast<double>(frames));
        for (int k = 2; k < g_sites[i].depth; ++k)
            std::fprintf(stderr, " 0x%zx", static_cast<size_t>(reinterpret_cast<uintptr_t>(g_sites[i].frames[k]) - base - 1));
        std::fprintf(stderr, "\n");
        i = j;
    }
}
}  // namespace

// GCC takes the replaced pair for a mismatch of new and free.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    KeepSite();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    KeepSite();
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
    uint64_t allocations = 0, late_allocations = 0;
    const size_t late_from = static_cast<size_t>(state.max_iterations) / 2;
    const char* sites = std::getenv("CROWD_ALLOC_SITES");
    const bool keep_sites = sites && *sites && *sites != '0';
    const bool late_sites = keep_sites && std::string_view(sites) == "late";  // the second half only
    if (keep_sites) {
        void* warm[2];
        backtrace(warm, 2);  // its first call loads the unwinder, which allocates
    }
    g_site_count = 0;
    for (auto _ : state) {
        crowd.Refill();
        monsters += crowd.monsters();
        const uint64_t before = g_allocations.load(std::memory_order_relaxed);
        g_keep_sites = keep_sites && (!late_sites || us.size() >= late_from);
        auto t0 = Clock::now();
        crowd.Step();
        double d = Micros(t0, Clock::now());
        g_keep_sites = false;
        const uint64_t made = g_allocations.load(std::memory_order_relaxed) - before;
        allocations += made;
        if (us.size() >= late_from) late_allocations += made;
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
    // The second half alone: by then the recycled memory has seen the busiest moments.
    state.counters["allocs_late"] = static_cast<double>(late_allocations) / static_cast<double>(us.size() - late_from);
    if (keep_sites) {
        std::fprintf(stderr, "allocation sites, %d walkers:\n", static_cast<int>(state.range(0)));
        PrintSites(late_sites ? us.size() - late_from : us.size());
    }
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
