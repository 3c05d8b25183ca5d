// The bot plays through the card bar, the draw button and floor taps: it wins the first level,
// plays the same game for the same seed, never walls in an entrance, merges star-1 towers but
// none past the first star, turns cards into maze rocks on the board's last place and aura cards
// with no guns to serve into rocks, and reads the tutorial through.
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

// The walled cells' routes kept from one board to the next give every question the answer a
// fresh board gives, while the bot builds and the layout changes under them.
TEST_F(BotTest, KeptWallTrialsAnswerAsAFreshBoard) {
    BootWithBot(9, 2);
    BotBoard::WallTrials trials;
    int placed = -1, checked = 0;
    while (run().Result() == "running" && clock().GetDay() < 4) {
        Step();
        if (bot->stats.placed == placed) continue;
        placed = bot->stats.placed;
        const BotBoard kept(&trials), fresh;
        EXPECT_EQ(kept.BestRock(), fresh.BestRock()) << "after placement " << placed;
        EXPECT_EQ(kept.BestMine(), fresh.BestMine()) << "after placement " << placed;
        for (float range : {1.6f, 2.5f, 3.5f}) {
            EXPECT_EQ(kept.BestShooter(range), fresh.BestShooter(range)) << "after placement " << placed;
            EXPECT_EQ(kept.BestAura(range), fresh.BestAura(range)) << "after placement " << placed;
        }
        ++checked;
    }
    EXPECT_GE(checked, 5);
}

// A full board in the endless level with level-10 crossbows of one star, as many as that
// star's merge takes, and coins to spare: two of star 1 become one of star 2 and a rock; three of
// star 2 stay as they are (their merge would give up the fire of two), and no gems go to the
// tier-2 card that merge needs.
TEST_F(BotTest, MergesTheFirstStarOnly) {
    struct Case {
        Star star;
        int towers;
        int merges;
    };
    for (const Case k : {Case{Star::Star1, 2, 1}, Case{Star::Star2, 3, 0}}) {
        SCOPED_TRACE(static_cast<int>(k.star));
        TearDown();
        SetUp();
        Boot(10, 1);
        const BoardCell cells[] = {{2, 2}, {3, 2}, {2, 3}};
        for (int i = 0; i < k.towers; ++i)
            board().AddItemP1(AStarNode(NodeDef::CrossbowTower1, cells[i].x, cells[i].y), 1, k.star);
        for (ChrP1* t : board().GetChrP1s())
            if (t->detail_def == NodeDef::CrossbowTower1) t->SetLevel(10);
        wallet().AddCoin(1000);
        const int gems = wallet().GetGem();
        const int cap = TowerCountManager::max_tower_count;
        TowerCountManager::max_tower_count = counts().GetTowerCount();  // no room left to build
        bot = BotPlayer::Join(world());
        for (int i = 0; i < 120 * 60 && bot->stats.merges == 0; ++i) Step();
        TowerCountManager::max_tower_count = cap;

        EXPECT_EQ(bot->stats.merges, k.merges);
        EXPECT_EQ(bot->stats.unlocks, 0);
        EXPECT_EQ(wallet().GetGem(), gems);
        int raised = 0, kept = 0, rocks = 0;
        for (int i = 0; i < k.towers; ++i) {
            const AStarNode& n = cell(cells[i].x, cells[i].y);
            if (n.value == NodeDef::RockTower) ++rocks;
            if (n.script && n.value != NodeDef::RockTower && n.script->star == k.star) ++kept;
            if (n.script && static_cast<int>(n.script->star) == static_cast<int>(k.star) + 1) ++raised;
        }
        EXPECT_EQ(raised, k.merges);
        EXPECT_EQ(rocks, k.merges * static_cast<int>(k.star));
        EXPECT_EQ(kept, k.merges ? 0 : k.towers);
    }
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

// The endless level's preset guns stand too far apart for one aura to reach two of them: a
// drawn crystal card stands where a rock lengthens the routes and becomes that rock.
TEST_F(BotTest, AnAuraWithNoGunsToServeBecomesAMazeRock) {
    Boot(10, 1);
    state().cards[NodeDef::RockTower] = 0;
    BackpackPanelManager::Instance->AddCount(NodeDef::CrystalTower1);  // as a draw gives it
    ASSERT_FALSE(BotBoard().BestAura(1.6f).has_value());
    const int rocks = counts().GetRockCount();
    bot = BotPlayer::Join(world());
    for (int i = 0; i < 30 * 60 && bot->stats.petrified == 0; ++i) Step();

    EXPECT_EQ(bot->stats.petrified, 1);
    EXPECT_EQ(state().cards[NodeDef::CrystalTower1], 0);
    EXPECT_EQ(counts().GetRockCount(), rocks + 1);
    for (const ChrP1* t : board().GetChrP1s()) EXPECT_NE(t->detail_def, NodeDef::CrystalTower1);
    EXPECT_TRUE(BotBoard().Passable());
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
