// The bot plays through the card bar, the draw button and floor taps: it wins the first level,
// plays the same game for the same seed, and never walls in an entrance.
#include "bot/BotBoard.h"
#include "bot/BotPlayer.h"
#include "scene/GameFixture.h"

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

}  // namespace
}  // namespace td
