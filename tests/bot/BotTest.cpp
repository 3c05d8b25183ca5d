// The bot plays through the card bar, the draw button and floor taps: it wins the first level,
// plays the same game for the same seed, never walls in an entrance, pays gems for the tier a
// merge past the first star needs, turns cards into maze rocks on the board's last place, and
// reads the tutorial through.
#include "bot/BotBoard.h"
#include "bot/BotPlayer.h"
#include "characters/towers/ChrP1.h"
#include "engine/Time.h"
#include "interaction/BackpackPanelManager.h"
#include "scene/GameFixture.h"
#include "screens/GuideManager.h"

#include <gtest/gtest.h>

namespace td {
namespace {

class BotTest : public GameFixture {
protected:
    BotPlayer* bot = nullptr;
    void BootWithBot(int level, uint64_t seed) {
        Boot(level, seed);
        bot = BotPlayer::Join(world());
    }
    // Frames until the run ends, at most `days` in-game days.
    void PlayDays(int days) {
        const int last = clock().GetDay() + days;
        while (run().Result() == "running" && clock().GetDay() < last) Step();
    }
};

TEST_F(BotTest, WinsTheFirstLevel) {
    BootWithBot(1, 1);
    PlayDays(10);
    EXPECT_EQ(run().Result(), "won");
    EXPECT_GT(wallet().GetHeart(), 0);
    EXPECT_GT(bot->stats.draws, 0);
    EXPECT_GT(bot->stats.placed, 5);  // the five rocks and towers from its draws
    EXPECT_EQ(state().cards[NodeDef::RockTower], 0);
}

TEST_F(BotTest, SameSeedSameGame) {
    uint64_t hash[2] = {};
    BotPlayer::Stats stats[2];
    for (int i = 0; i < 2; ++i) {
        TearDown();
        SetUp();
        BootWithBot(4, 3);
        PlayDays(3);
        hash[i] = run().StateHash();
        stats[i] = bot->stats;
    }
    EXPECT_EQ(hash[0], hash[1]);
    EXPECT_EQ(stats[0].actions, stats[1].actions);
    EXPECT_EQ(stats[0].placed, stats[1].placed);
    EXPECT_GT(stats[0].placed, 0);
}

// Level 9 is a maze of rocks with three entrances: every placement the bot makes there must
// leave each entrance a route to the end.
TEST_F(BotTest, NeverCutsEveryRoute) {
    BootWithBot(9, 2);
    int placed = bot->stats.placed;
    while (run().Result() == "running" && clock().GetDay() < 4) {
        Step();
        if (bot->stats.placed == placed) continue;
        placed = bot->stats.placed;
        BotBoard board;
        ASSERT_TRUE(board.Passable()) << "after placement " << placed << " on day " << clock().GetDay();
        EXPECT_EQ(board.routes().size(), state().grid_start.size());
    }
    EXPECT_GE(placed, 5);
}

// A full board in the endless level with three level-10 crossbows of star 2: the merge to star
// 3 needs the tier-2 crossbow card, which a fresh record lacks, so the bot unlocks it for gems
// and then merges.
TEST_F(BotTest, UnlocksTheNextTierAndMergesPastTheFirstStar) {
    Boot(10, 1);
    const BoardCell cells[] = {{2, 2}, {3, 2}, {2, 3}};
    for (BoardCell c : cells) board().AddItemP1(AStarNode(NodeDef::CrossbowTower1, c.x, c.y), 1, Star::Star2);
    for (ChrP1* t : board().GetChrP1s())
        if (t->detail_def == NodeDef::CrossbowTower1) t->SetLevel(10);
    wallet().AddCoin(1000);
    const int gems = wallet().GetGem();
    const int cap = TowerCountManager::max_tower_count;
    TowerCountManager::max_tower_count = counts().GetTowerCount();  // no room left to build
    bot = BotPlayer::Join(world());
    for (int i = 0; i < 120 * 60 && bot->stats.merges == 0; ++i) Step();
    TowerCountManager::max_tower_count = cap;

    EXPECT_EQ(bot->stats.unlocks, 1);
    EXPECT_TRUE(Player::GetSaveIsEnable(NodeDef::CrossbowTower2));
    EXPECT_EQ(wallet().GetGem(), gems - GameState::GetTowerUnlockGem(NodeDef::CrossbowTower2));
    ASSERT_EQ(bot->stats.merges, 1);
    int raised = 0, rocks = 0;
    for (BoardCell c : cells) {
        const AStarNode& n = cell(c.x, c.y);
        if (n.value == NodeDef::RockTower) ++rocks;
        if (n.script && n.script->star == Star::Star3 && n.script->detail_def == NodeDef::CrossbowTower2) ++raised;
    }
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(rocks, 2);
}

// With every place but the last one taken, a drawn card stands where a rock lengthens the routes
// and goes through the tower bar's rock button: a rock more, the towers as many as before, and
// every entrance still reaches the end.
TEST_F(BotTest, TheLastPlaceTurnsCardsIntoMazeRocks) {
    Boot(10, 1);
    for (int x = 7; x <= 16; ++x) board().AddItemP1(AStarNode(NodeDef::CrossbowTower1, x, 16), 1, Star::Star1);
    for (int x = 2; x <= 9; ++x) board().AddItemP1(AStarNode(NodeDef::CrossbowTower1, x, 2), 1, Star::Star1);
    ASSERT_EQ(counts().GetTowerCount(), TowerCountManager::max_tower_count - 1);
    state().cards[NodeDef::RockTower] = 0;
    BackpackPanelManager::Instance->AddCount(NodeDef::GatlingTower1);  // as a draw gives it
    const int rocks = counts().GetRockCount();
    ASSERT_TRUE(BotBoard().BestRock().has_value());
    bot = BotPlayer::Join(world());
    for (int i = 0; i < 30 * 60 && bot->stats.petrified == 0; ++i) Step();

    EXPECT_EQ(bot->stats.petrified, 1);
    EXPECT_EQ(state().cards[NodeDef::GatlingTower1], 0);
    EXPECT_EQ(counts().GetTowerCount(), TowerCountManager::max_tower_count - 1);
    EXPECT_EQ(counts().GetRockCount(), rocks + 1);
    EXPECT_TRUE(BotBoard().Passable());
    EXPECT_GT(Time::timeScale(), 0);  // the rock dialog was answered
}

TEST_F(BotTest, ReadsTheTutorialThrough) {
    BootWithBot(1, 1);
    GuideManager* guide = GuideManager::Instance.get();
    ASSERT_NE(guide, nullptr);
    bool shown = false;
    for (int i = 0; i < 30 * 60; ++i) {
        Step();
        shown = shown || (guide->view && guide->view->activeInHierarchy());
    }
    EXPECT_TRUE(shown);
    ASSERT_TRUE(guide->view);
    EXPECT_FALSE(guide->view->activeInHierarchy());
}

}  // namespace
}  // namespace td
