// A headless game for tests: the real game scene in its own world, a level booted on it, and
// fixed 1/60 s frames on demand. The save record and preferences live in memory, so every test
// starts from a fresh record and never touches the player's progress.
//
//   class MyTest : public GameFixture {};
//   TEST_F(MyTest, Something) {
//       Boot(6);
//       AdvanceTo(MTime(2, 2));
//       EXPECT_EQ(board().GetChrP2s().size(), 2u);
//   }
#pragma once

#include "board/Player.h"
#include "core/GameState.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "interaction/CoinManager.h"
#include "interaction/TowerCountManager.h"
#include "runner/LevelRunner.h"
#include "waves/DayManager.h"
#include "waves/TimeManager.h"

#include <gtest/gtest.h>

#include <memory>

namespace td {

class GameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Application::SetHeadless(true);  // no sound device: the scene skips synthesising its music
        Prefs::OpenInMemory();
        Prefs::DeleteAll();
        world_ = std::make_unique<World>();
    }
    void TearDown() override {
        run_.reset();
        world_.reset();
        Application::SetHeadless(false);
        Log::SetQuiet(false);
    }

    // Builds the game scene and boots `level` (any level, locked or not).
    void Boot(int level, uint64_t seed = 1) {
        run_ = std::make_unique<LevelRunner>(*world_, level, seed);
        ASSERT_TRUE(run_->booted()) << "level " << level << " did not boot";
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) run_->Step();
    }
    // Frames of game time, at the fixed frame length.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / LevelRunner::kFrame + 0.5f)); }
    void AdvanceTo(MTime t) { ASSERT_TRUE(run_->AdvanceTo(t)) << "the clock never showed day " << t.day << " hour " << int(t.hour); }

    World& world() { return *world_; }
    LevelRunner& run() { return *run_; }
    Player& board() { return *Player::Instance; }
    GameState& state() { return *GameState::Instance; }
    CoinManager& wallet() { return *CoinManager::Instance; }
    TowerCountManager& counts() { return *TowerCountManager::Instance; }
    TimeManager& clock() { return *TimeManager::Instance; }
    DayManager& days() { return *DayManager::Instance; }
    AStarNode& cell(int x, int y) { return state().game_layout[static_cast<size_t>(x)][static_cast<size_t>(y)]; }

private:
    std::unique_ptr<World> world_;
    std::unique_ptr<LevelRunner> run_;
};

}  // namespace td
