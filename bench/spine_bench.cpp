// Cost of the shared services: an A* route across the board (empty, and a serpentine maze that
// makes the open list long), one save of the record, one load, and parsing a text table.
#include "board/FindPath.h"
#include "core/GameState.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "language/LocalizationService.h"

#include <benchmark/benchmark.h>

using namespace td;

namespace {

struct Board {
    World world;
    GameState* state;
    FindPath* finder;
    Board() {
        Prefs::OpenInMemory();
        Log::SetQuiet(true);
        state = world.CreateObject("GameState")->AddComponent<GameState>();
        finder = world.CreateObject("FindPath")->AddComponent<FindPath>();
        for (int x = 0; x < 19; ++x)
            for (int y = 0; y < 19; ++y) state->game_layout[x][y] = AStarNode(NodeDef::Empty, x, y);
    }
    // Walls on every third row, open at alternating ends.
    void Serpentine() {
        for (int y = 2; y < 18; y += 3)
            for (int x = 0; x < 19; ++x)
                if ((y / 3) % 2 ? x != 18 : x != 0) state->game_layout[x][y].value = NodeDef::RockTower;
    }
};

void BM_FindingPathEmptyBoard(benchmark::State& st) {
    Board b;
    for (auto _ : st) {
        auto path = b.finder->FindingPath(&b.state->game_layout[0][0], &b.state->game_layout[18][18]);
        benchmark::DoNotOptimize(path.data());
    }
}
BENCHMARK(BM_FindingPathEmptyBoard);

void BM_FindingPathSerpentine(benchmark::State& st) {
    Board b;
    b.Serpentine();
    size_t length = 0;
    for (auto _ : st) {
        auto path = b.finder->FindingPath(&b.state->game_layout[9][0], &b.state->game_layout[9][18]);
        length = path.size();
    }
    st.counters["route_cells"] = static_cast<double>(length);
}
BENCHMARK(BM_FindingPathSerpentine);

void BM_SaveRecord(benchmark::State& st) {
    Board b;
    for (auto _ : st) {
        ++b.state->saveJson.gem;
        b.state->save();
    }
}
BENCHMARK(BM_SaveRecord);

void BM_LoadRecord(benchmark::State& st) {
    Board b;
    b.state->save();
    SaveJson out;
    for (auto _ : st) benchmark::DoNotOptimize(b.state->load(out));
}
BENCHMARK(BM_LoadRecord);

void BM_ParseEnglishTable(benchmark::State& st) {
    std::string csv = Resources::LoadText("Localization/English").value_or("");
    for (auto _ : st) benchmark::DoNotOptimize(LocalizationService::ParseTable(csv).size());
}
BENCHMARK(BM_ParseEnglishTable);

}  // namespace

BENCHMARK_MAIN();
