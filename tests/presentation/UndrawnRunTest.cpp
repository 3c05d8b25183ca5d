// A world that nothing draws skips the steps that only feed the picture (poses, tints, turns to
// the camera, effects growing and fading). No rule may read what those steps make, so a level
// played in such a world must be the very same game as in one that is drawn.
#include "bot/BotPlayer.h"
#include "scene/GameFixture.h"
#include "waves/MixedWaves.h"

#include <gtest/gtest.h>

namespace td {
namespace {

struct Outcome {
    uint64_t hash = 0;
    int day = 0;
    int killed = 0;
    size_t alive = 0;
};

class UndrawnRunTest : public GameFixture, public ::testing::WithParamInterface<int> {
protected:
    // The level with the bot at the controls into the fourth day (towers firing, monsters dying,
    // the first special round on the third).
    Outcome Play(int level, bool drawn) {
        world().SetDrawn(drawn);
        Boot(level, 2);
        BotPlayer::Join(world());
        while (run().Result() == "running" && run().Clock().day < 4) run().Step();
        return {run().StateHash(), run().Clock().day, board().run_stats.killed, board().GetChrP2s().size()};
    }
};

TEST_P(UndrawnRunTest, LevelPlaysTheSameGameWhetherDrawnOrNot) {
    // Mixed waves bring the special monsters too.
    MixedWaves::SwitchOnForThisRun(true);
    const Outcome drawn = Play(GetParam(), true);
    TearDown();
    SetUp();
    const Outcome undrawn = Play(GetParam(), false);
    MixedWaves::SwitchOnForThisRun(false);
    EXPECT_GT(drawn.killed, 0) << "the towers never fired: the comparison would prove little";
    EXPECT_EQ(undrawn.hash, drawn.hash);
    EXPECT_EQ(undrawn.day, drawn.day);
    EXPECT_EQ(undrawn.killed, drawn.killed);
    EXPECT_EQ(undrawn.alive, drawn.alive);
}

INSTANTIATE_TEST_SUITE_P(Levels, UndrawnRunTest, ::testing::Values(6, 9));

}  // namespace
}  // namespace td
