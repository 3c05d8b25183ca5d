// What the screen says about the run: paused or running, hearts being lost and running low,
// the next round and the last one, and the level select's way back.
#include "screens/ScreensFixture.h"

#include "board/GameBoot.h"
#include "engine/AudioSource.h"
#include "engine/Input.h"
#include "engine/ui/Image.h"
#include "language/LocalizationService.h"
#include "language/TextFormat.h"
#include "scene/MenuScene.h"
#include "screens/MainUIManager.h"
#include "screens/PlayerManager.h"
#include "screens/RunStateView.h"
#include "waves/NextDayView.h"

namespace td {
namespace {

// Boots a level, forces a condition and reads what the views show after a step or an hour tick.
// Conditions come from button presses or are set directly on the wallet, the clock and the round
// number, so no test has to play up to them. Boot comes first, since view() and the other
// singletons are dereferenced without a null check.
class RunStateTest : public ScreensFixture {
protected:
    RunStateView& view() { return *RunStateView::Instance; }
    // Expected texts go through the same keys as the screen, so the checks hold in whichever
    // language is active.
    static std::string Tr(const char* key) { return LocalizationService::Instance->GetTextByKey(key); }
};

TEST_F(RunStateTest, PauseLightsItsButtonAndShowsThePausedMark) {
    Boot(3);
    Step(2);
    EXPECT_FALSE(view().paused_mark->activeSelf());
    // The running colours are kept as a baseline: the pause must change both faces and the restart
    // must bring back exactly these.
    const Color running_stop = view().stop_face->color, running_start = view().start_face->color;

    Press("btn_stop");
    Step();
    EXPECT_TRUE(view().paused_mark->activeSelf());
    EXPECT_NE(view().stop_face->color, running_stop) << "the pause button looks pressed while paused";
    EXPECT_NE(view().start_face->color, running_start);

    Press("btn_start");
    Step();
    EXPECT_FALSE(view().paused_mark->activeSelf());
    EXPECT_EQ(view().stop_face->color, running_stop);
    EXPECT_EQ(view().start_face->color, running_start);

    GameBoot::Instance->Show();  // a screen that pauses says what it is itself
    Step();
    EXPECT_EQ(TimeScale(), 0);
    EXPECT_FALSE(view().paused_mark->activeSelf());
}

TEST_F(RunStateTest, LosingHeartsPulsesTheCounterSoundsACueAndLowHeartsWarnAtTheEdge) {
    Boot(3);
    Step(2);
    EXPECT_EQ(view().pulse_left(), 0);
    EXPECT_EQ(view().cue_source->spatial_blend, 0) << "heard wherever the camera is";

    wallet().DiffHeart(10);
    wallet().DiffHeart(5);  // two monsters through in one frame sound once
    Step();
    EXPECT_GT(view().pulse_left(), 0);
    EXPECT_GT(view().heart_counter->transform()->localScale().x, 1.0f);
    EXPECT_EQ(view().cues_played(), 1);
    EXPECT_TRUE(view().cue_source->isPlaying());
    EXPECT_FALSE(view().edge->gameObject()->activeSelf()) << "85 hearts are no trouble yet";

    StepSeconds(1);
    EXPECT_EQ(view().pulse_left(), 0);
    EXPECT_FLOAT_EQ(view().heart_counter->transform()->localScale().x, 1.0f);

    struct Case {
        int hearts;
        bool warned;
    };
    // Each case removes the difference to its target: from 85, 51 hearts go to reach 34, then 1,
    // then 32. The losses are one frame apart, so together they add a single cue to the first one,
    // which makes 2.
    for (const Case c : {Case{34, false}, Case{33, true}, Case{1, true}}) {
        wallet().DiffHeart(wallet().GetHeart() - c.hearts);
        Step();
        EXPECT_EQ(view().edge->gameObject()->activeSelf(), c.warned) << c.hearts << " hearts";
    }
    EXPECT_EQ(view().cues_played(), 2) << "each loss after the cue's gap is heard";
    wallet().AddHeart(100);  // a refill is not trouble
    Step();
    EXPECT_FALSE(view().edge->gameObject()->activeSelf());
}

TEST_F(RunStateTest, NextRoundPanelSaysWhatComesAndTheLastRoundSaysSo) {
    Boot(6);  // doors: the main entrance and the right one
    Step(2);
    NextDayView& next = *NextDayView::Instance;
    // The panel announces day 2 during day 1, and its total covers both doors, hence twice the
    // figure for one entrance.
    const int per_entrance = NextDayView::ExpectedPerEntrance(2);
    EXPECT_EQ(next.txt_round_info->text, FormatText(Tr("hud_round_count"), 2 * per_entrance, 2));
    EXPECT_EQ(clock().txt_day->text, FormatText(Tr("DateFormat"), 2));

    clock().mTime = MTime(4, 0);
    days().round_num = 3;
    clock().AddHour();  // 01:00 of day 4: day 5 is next, a boss day
    EXPECT_EQ(next.txt_round_info->text, Tr("hud_round_boss"));

    clock().mTime = MTime(9, 23);
    days().round_num = 9;
    // From 23:00 of day 9 this tick rolls over to 00:00 of day 10, where the day text is checked;
    // the panel is checked after the next tick, at 01:00.
    clock().AddHour();  // day 10 of 10
    EXPECT_EQ(clock().txt_day->text, Tr("hud_no_next_day")) << "no day 11 is promised";
    clock().AddHour();
    Step();
    EXPECT_EQ(next.txt_round_info->text, Tr("hud_round_last"));
    EXPECT_EQ(next.txt_armor->text, "-");
}

// One round's dispatch at the two cadences, against what the panel promises.
TEST_F(RunStateTest, ExpectedCountMatchesADispatchedRound) {
    Boot(3);
    for (int day : {3, 7}) {
        // Starts an hour before the round, so for day 3 the clock goes from 23:00 of day 2 through
        // midnight. The spawn counter is a running total, so the round's share is the difference
        // between two readings. No door factor is applied, so the comparison relies on level 3
        // having one entrance.
        clock().mTime = MTime(static_cast<uint16_t>(day - 1), 23);
        clock().hour_cooling = 0;
        StepSeconds(2.5f);  // into 01:00 of `day`
        const int before = static_cast<int>(board().run_stats.spawned);
        AdvanceTo(MTime(static_cast<uint16_t>(day), 23));
        const int sent = static_cast<int>(board().run_stats.spawned) - before;
        EXPECT_NEAR(sent, NextDayView::ExpectedPerEntrance(day), 3) << "day " << day;
    }
}

class LevelSelectBackTest : public RunStateTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LevelSelectBackTest, LeadsToTheTitleScreen) {
    const bool by_key = GetParam();
    MenuScene::Register(world());
    Boot(1);
    Step();
    GameBoot::Instance->Show();
    ASSERT_TRUE(GameBoot::Instance->IsShown());
    if (by_key) {
        // Held for one step and then released, because the key state is static and would otherwise
        // stay down for later steps and tests.
        Input::SetKey(Key::Escape, true);
        Step();
        Input::SetKey(Key::Escape, false);
    } else {
        Press("btn_level_back");
    }
    Step();
    EXPECT_EQ(world().activeScene(), MenuScene::kName);
    EXPECT_EQ(TimeScale(), 1) << "the title is never paused";
}

INSTANTIATE_TEST_SUITE_P(ByButtonAndByEsc, LevelSelectBackTest, ::testing::Bool());

}  // namespace
}  // namespace td
