// A level-9 board held at a fixed crowd, for the frame benchmarks and the browser page's
// `?scene=crowdN`: the day scheduler is off, `monsters` walkers spread along the entrance routes
// (too tough to die, replaced at the entrances as they arrive, hearts kept full, the game never
// paused by a game over) and 20 towers of the firing families beside the routes, shooting all
// the time.
//
//   World world;
//   Crowd crowd(world, 300);
//   crowd.Refill();   // untimed: tops the crowd up
//   crowd.Step();     // the frame to time
//
// CROWD_MORTAL=1 leaves the walkers their own hit points, so towers kill them (rewards, floating
// numbers, deaths) and the crowd is refilled at the entrances.
#pragma once

#include "board/FindPath.h"
#include "board/Player.h"
#include "characters/monsters/ChrP2.h"
#include "characters/towers/ChrP1.h"
#include "core/GameState.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "interaction/CoinManager.h"
#include "runner/LevelRunner.h"
#include "waves/DayManager.h"

#include <algorithm>
#include <cstdlib>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

namespace td::bench {

class Crowd {
public:
    static constexpr int kTowers = 20;
    static constexpr int kWarmFrames = 300;  // five seconds of game time

    Crowd(World& world, int monsters, int level = 9) : target_(monsters) {
        Log::SetQuiet(true);
        Prefs::OpenInMemory();
        run_ = std::make_unique<LevelRunner>(world, level, 1);
        DayManager& days = *DayManager::Instance;
        days.SetEnabled(false);
        days.round_num = 3;  // a normal round's walkers, not a boss
        for (ChrP1* t : std::vector<ChrP1*>(Player::Instance->GetChrP1s()))
            if (t->detail_def != NodeDef::RockTower) t->Death(false, true);
        run_->Step();
        PlaceTowers();
        // Spread the first crowd over the cells of the routes, as a long day would, but not where
        // a walker already counts as arrived: a dozen arriving in one frame would cost every
        // heart, and the game-over screen would pause the rest of the benchmark.
        std::vector<AStarNode*> cells;
        const AStarNode* end = GameState::Instance->grid_end;
        for (AStarNode* s : GameState::Instance->grid_start)
            for (AStarNode* n : FindPath::Instance->FindingPath(s, GameState::Instance->grid_end))
                if (end->x - n->x > 1 || n->y - end->y > 1) cells.push_back(n);
        for (int i = 0; i < monsters && !cells.empty(); ++i) Spawn(cells[static_cast<size_t>(i * 7919) % cells.size()]);
        // First frames: routes planned, and every tower has fired and seen its shells land, so
        // the frames that follow are a steady crowd's.
        for (int i = 0; i < kWarmFrames; ++i) Frame();
    }

    // Tops the crowd back up at the entrances and refills the hearts.
    void Refill() {
        auto& starts = GameState::Instance->grid_start;
        while (static_cast<int>(Player::Instance->GetChrP2s().size()) < target_ && !starts.empty())
            Spawn(starts[static_cast<size_t>(next_start_++) % starts.size()]);
        CoinManager::Instance->AddHeart(100);
    }
    void Step() { run_->Step(); }
    // False once the game has stopped (a game over, a dialog): the frames would time a paused board.
    bool running() const { return Time::timeScale() > 0; }
    void Frame() {
        Refill();
        Step();
    }
    LevelRunner& run() { return *run_; }
    int monsters() const { return static_cast<int>(Player::Instance->GetChrP2s().size()); }
    // Towers on the board, the level's rocks left out.
    int towers() const {
        const auto& all = Player::Instance->GetChrP1s();
        return static_cast<int>(std::count_if(all.begin(), all.end(), [](const ChrP1* t) { return t->detail_def != NodeDef::RockTower; }));
    }

private:
    void Spawn(AStarNode* cell) {
        DayManager::Instance->MakeAnimal(cell);
        ChrP2* m = Player::Instance->GetChrP2s().back();
        if (!std::getenv("CROWD_MORTAL")) m->base_hp = 1e12f, m->hp_grow_up_ratio = 0;
        m->SetLevel(DayManager::Instance->round_num);
        // Walkers made in one frame would all steer, and so arrive, in the same frames; spread
        // their steering over the half second, as walkers sent out one by one are.
        m->nav_cooling = static_cast<float>(spawned_++ % 30) * m->nav_cooling_full / 30.0f;
    }

    // The firing families in turn, on free cells beside the first route, never closing a way.
    void PlaceTowers() {
        const NodeDef kinds[] = {NodeDef::CrossbowTower1, NodeDef::GatlingTower1, NodeDef::AcidTower1,
                                 NodeDef::MortarTower1,   NodeDef::GaussTower1,   NodeDef::PlasmaTower1,
                                 NodeDef::TeslaTower1,    NodeDef::Rocket1Tower1};
        GameState& gs = *GameState::Instance;
        std::vector<AStarNode*> route = FindPath::Instance->FindingPath(gs.grid_start.front(), gs.grid_end);
        int placed = 0;
        for (size_t i = 2; i < route.size() && placed < kTowers; i += 1) {
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                if (placed >= kTowers) break;
                AStarNode* n = Player::BoardNode(route[i]->x + dx, route[i]->y + dy);
                if (!n || n->value != NodeDef::Empty || !KeepsEveryWay(*n)) continue;
                Player::Instance->AddItemP1(AStarNode(kinds[placed % 8], n->x, n->y), 0, Star::Star1);
                ++placed;
            }
        }
    }
    static bool KeepsEveryWay(AStarNode& n) {
        GameState& gs = *GameState::Instance;
        const NodeDef was = n.value;
        n.value = NodeDef::RockTower;
        bool ok = true;
        for (AStarNode* s : gs.grid_start) ok = ok && !FindPath::Instance->FindingPath(s, gs.grid_end).empty();
        n.value = was;
        return ok;
    }

    std::unique_ptr<LevelRunner> run_;
    int target_;
    int next_start_ = 0;
    int spawned_ = 0;
};

// Percentile of samples (nearest rank).
inline double Percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    size_t k = static_cast<size_t>(q * static_cast<double>(v.size() - 1) + 0.5);
    std::nth_element(v.begin(), v.begin() + static_cast<long>(k), v.end());
    return v[k];
}

}  // namespace td::bench
