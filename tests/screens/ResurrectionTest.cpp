// The second chance: a rewarded video continues a lost run once; the retry of the video runs
// from the game-over screen while it waits; a video closed early gives nothing.
#include "screens/ScreensFixture.h"

#include "ads/RewardedVideoScreen.h"
#include "board/GameBoot.h"
#include "characters/monsters/ChrP2.h"
#include "engine/World.h"
#include "core/DialogRect.h"

namespace td {
namespace {

class ResurrectionTest : public ScreensFixture {
protected:
    void LoseTheRun() {
        ASSERT_TRUE(WaitForVideo());
        days().MakeAnimal(state().grid_start.front());
        wallet().DiffHeart(100);
        ASSERT_TRUE(GameOver::Instance->IsShown());
        ASSERT_FALSE(SettlementShown());
    }
    static bool CountdownShown() {
        RewardedVideoScreen* screen = World::Current().FindObjectOfType<RewardedVideoScreen>();
        return screen && IsDialogShown(screen->gameObject());
    }
};

TEST_F(ResurrectionTest, WatchingTheVideoContinuesTheRunOnce) {
    Boot(2);
    LoseTheRun();
    EXPECT_EQ(TimeScale(), 0);
    const int gems = Gems(), coins = wallet().GetCoin();
    Ref<ChrP2> monster = board().GetChrP2s().front();

    Press("btn_ads");
    EXPECT_TRUE(CountdownShown());
    StepSeconds(videos().show_seconds - 0.5f);
    EXPECT_TRUE(CountdownShown()) << "the countdown runs while the game is paused";
    EXPECT_EQ(wallet().GetHeart(), 0);
    StepSeconds(1);

    EXPECT_FALSE(CountdownShown());
    EXPECT_FALSE(GameOver::Instance->IsShown());
    EXPECT_TRUE(GameOver::Instance->is_show);
    EXPECT_EQ(TimeScale(), 1);
    EXPECT_EQ(wallet().GetHeart(), 100);
    EXPECT_EQ(Gems(), gems + 100);
    EXPECT_GE(wallet().GetCoin(), coins + 1000);
    Step(3);
    EXPECT_TRUE(!monster.Valid() || monster->is_death) << "the monsters on the board are cleared";

    // The used video is replaced while the run goes on, but this run has had its chance.
    ASSERT_TRUE(WaitForVideo());
    wallet().DiffHeart(100);
    EXPECT_FALSE(GameOver::Instance->IsShown());
    EXPECT_TRUE(SettlementShown());

    // The next run may continue again.
    Press("btn_settle_restart");
    Press("b10");
    EXPECT_FALSE(GameOver::Instance->is_show);
    ASSERT_TRUE(WaitForVideo());
    wallet().DiffHeart(100);
    EXPECT_TRUE(GameOver::Instance->IsShown());
}

TEST_F(ResurrectionTest, AVideoClosedEarlyGivesNothingAndTheScreenAsksForAnother) {
    Boot(2);
    LoseTheRun();
    Press("btn_ads");
    StepSeconds(1);
    Press("btn_video_close");
    EXPECT_FALSE(CountdownShown());
    EXPECT_EQ(wallet().GetHeart(), 0);
    EXPECT_TRUE(GameOver::Instance->IsShown()) << "restart and quit are still offered";
    EXPECT_FALSE(VideoReady()) << "the video is used up";

    // Paused all along: the screen's own frame step asks again.
    ASSERT_EQ(TimeScale(), 0);
    EXPECT_TRUE(WaitForVideo(5 + videos().load_seconds + 0.5f));
    Press("btn_ads");
    StepSeconds(videos().show_seconds + 0.5f);
    EXPECT_EQ(wallet().GetHeart(), 100);
    EXPECT_FALSE(GameOver::Instance->IsShown());
}

TEST_F(ResurrectionTest, WithVideosOffThereIsNoSecondChance) {
    for (bool command_line : {false, true}) {
        SCOPED_TRACE(command_line ? "--no-video" : "the setting");
        Prefs::DeleteAll();
        if (command_line)
            RewardedVideoService::SwitchOffForThisRun(true);
        else
            RewardedVideoService::SetStoredSetting(false);
        Boot(2);
        StepSeconds(12);  // the first load and a retry
        EXPECT_FALSE(VideoReady());
        wallet().DiffHeart(100);
        EXPECT_FALSE(GameOver::Instance->IsShown());
        EXPECT_TRUE(SettlementShown());
        RewardedVideoService::SwitchOffForThisRun(false);
    }
}

}  // namespace
}  // namespace td
