// Every way a run ends: through the settlement, paid once, with the gem figures of the days
// held, the top towers and the bosses; restarting from the game-over screen pays nothing.
#include "screens/ScreensFixture.h"

#include "board/GameBoot.h"
#include "characters/towers/ChrP1.h"
#include "engine/Prefs.h"
#include "engine/ui/Text.h"
#include "language/LocalizationService.h"
#include "core/DialogRect.h"
#include "screens/MessageBoxQuit.h"
#include "screens/SettingPanelManager.h"

namespace td {
namespace {

class EndOfRunTest : public ScreensFixture {
protected:
    // To `hour` of `day` through the clock's own hour steps (the scheduler and the wallet hear
    // every one), without playing the frames in between.
    void HoursTo(int day, int hour) { clock().AddHour(TimeManager::DiffTime(MTime(day, hour), clock().GetTime())); }
};

TEST_F(EndOfRunTest, DayThreeLostWithoutAVideoShowsTheFiguresAndPaysThem) {
    RewardedVideoService::SetStoredSetting(false);
    Boot(2);
    StepSeconds(2);  // a video would be ready by now; the setting keeps it away
    HoursTo(3, 10);
    state().boss_count = 1;
    const int before = Gems();

    wallet().DiffHeart(100);

    EXPECT_FALSE(GameOver::Instance->IsShown()) << "no video: straight to the settlement";
    ASSERT_TRUE(SettlementShown());
    EXPECT_EQ(SettlementTexts(), "+20 +0 +25");
    EXPECT_EQ(Gems(), before + 45);
    EXPECT_EQ(state().saveJson.gem, before + 45) << "gems are kept in the record";
    EXPECT_EQ(TimeScale(), 0);
}

TEST_F(EndOfRunTest, TopTowersOfTheHigherTiersPayThreeAndTwenty) {
    Boot(2);
    struct Tower {
        NodeDef kind;
        Star star;
        int x, y;
        bool max_level;
    } const towers[] = {{NodeDef::AcidTower1, Star::Star1, 6, 8, true},   // tier 1: nothing
                        {NodeDef::AcidTower2, Star::Star3, 6, 10, true},  // tier 2: 3
                        {NodeDef::GaussTower2, Star::Star4, 7, 12, true}, // tier 2: 3
                        {NodeDef::TeslaTower3, Star::Star5, 12, 12, true},// tier 3: 20
                        {NodeDef::TeslaTower3, Star::Star5, 13, 13, false}};  // below level 10: nothing
    for (const Tower& t : towers) {
        board().AddItemP1(AStarNode(t.kind, t.x, t.y), 1, t.star);
        ChrP1* tower = cell(t.x, t.y).script.get();
        ASSERT_NE(tower, nullptr);
        while (t.max_level && tower->level < 10) tower->AddExp(1000);
    }
    const int before = Gems();
    days().GameSettlementShow();
    EXPECT_EQ(SettlementTexts(), "+0 +26 +0");
    EXPECT_EQ(Gems(), before + 26);
}

// Each ending, from the state it happens in, and a second ending tried once the settlement is
// up: it finds it already up and pays nothing more.
struct Ending {
    const char* name;
    int level;
    MTime at;
    int checkpoint_gems;
    const char* title;  // the settlement says how the run ended
    int unlocked;       // the level a win announces
};

class EndingTest : public EndOfRunTest, public ::testing::WithParamInterface<Ending> {
protected:
    void End(const std::string& how) {
        if (how == "hearts") {
            RewardedVideoService::SetStoredSetting(false);
            wallet().DiffHeart(100);
        } else if (how == "restart") {
            Press("btn_restart");
            ASSERT_TRUE(MessageBoxQuit::Instance->IsShown());
            EXPECT_EQ(TimeScale(), 0);
            Press("btn_quit_ok");
        } else if (how == "settings") {
            Press("btn_menu");
            ASSERT_TRUE(SettingPanelManager::Instance->IsShown());
            Press("btn_setting_exit");
            EXPECT_FALSE(SettingPanelManager::Instance->IsShown());
            ASSERT_TRUE(MessageBoxQuit::Instance->IsShown());
            Press("btn_quit_ok");
        } else if (how == "settle") {
            clock().AddHour();  // 01:00 of day 10 brings the button in
            ASSERT_TRUE(OnScreen("btn_settlement"));
            Press("btn_settlement");
        } else if (how == "won") {
            clock().AddHour();  // the hour step that finds the last day's board empty
        }
    }
};

TEST_P(EndingTest, GoesThroughTheSettlementAndPaysOnce) {
    const Ending& e = GetParam();
    Boot(e.level);
    StepSeconds(0.5f);
    // The clock is set, not stepped: no round passes on the way, no boss, no monster.
    clock().mTime = e.at;
    const int before = Gems();

    End(e.name);

    ASSERT_TRUE(SettlementShown());
    EXPECT_EQ(days().level_won, std::string(e.name) == "won") << "only clearing the last round wins";
    EXPECT_EQ(SettlementTexts(), "+" + std::to_string(e.checkpoint_gems) + " +0 +0");
    EXPECT_EQ(Gems(), before + e.checkpoint_gems);
    EXPECT_EQ(TimeScale(), 0);
    GameSettlement& settle = *GameSettlement::Instance;
    EXPECT_EQ(settle.txt_title->text, LocalizationService::Instance->GetTextByKey(e.title));
    EXPECT_EQ(settle.unlocked_level(), e.unlocked);
    EXPECT_EQ(settle.txt_unlocked->text.empty(), e.unlocked == 0) << settle.txt_unlocked->text;
    EXPECT_EQ(GameBoot::LevelWon(e.level), e.unlocked != 0) << "the level select marks a won level";

    wallet().DiffHeart(100);
    days().GameSettlementShow();
    EXPECT_EQ(Gems(), before + e.checkpoint_gems) << "paid twice";
}

INSTANTIATE_TEST_SUITE_P(Endings, EndingTest,
                         ::testing::Values(Ending{"hearts", 2, MTime(2, 9), 10, "settle_defeat", 0},
                                           Ending{"restart", 2, MTime(1, 9), 0, "settle_ended", 0},  // day 1: no day gems
                                           Ending{"settings", 3, MTime(4, 15), 30, "settle_ended", 0},
                                           Ending{"settle", 10, MTime(10, 0), 90, "settle_ended", 0},
                                           Ending{"won", 2, MTime(5, 5), 40, "settle_victory", 3}),  // 06:00 of the last day
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EndOfRunTest, RestartingFromGameOverPaysNothing) {
    Boot(2);
    ASSERT_TRUE(WaitForVideo());
    HoursTo(3, 10);
    const int before = Gems();

    wallet().DiffHeart(100);
    ASSERT_TRUE(GameOver::Instance->IsShown());
    EXPECT_FALSE(SettlementShown());
    EXPECT_EQ(TimeScale(), 0);

    Press("btn_over_restart");
    EXPECT_FALSE(GameOver::Instance->IsShown());
    EXPECT_FALSE(SettlementShown());
    EXPECT_TRUE(IsDialogShown(GameBoot::Instance->gameObject())) << "back to the level select";
    EXPECT_EQ(Gems(), before);
    EXPECT_EQ(TimeScale(), 0) << "the level select pauses until a level is chosen";
}

TEST_F(EndOfRunTest, CancellingTheQuitConfirmationResumesWithoutASettlement) {
    for (const char* cancel : {"btn_quit_cancel", "btn_quit_cancel2"}) {
        SCOPED_TRACE(cancel);
        Boot(2);
        StepSeconds(0.5f);
        const int before = Gems();
        Press("btn_restart");
        ASSERT_TRUE(MessageBoxQuit::Instance->IsShown());
        Press(cancel);
        EXPECT_FALSE(MessageBoxQuit::Instance->IsShown());
        EXPECT_FALSE(SettlementShown());
        EXPECT_EQ(TimeScale(), 1);
        EXPECT_EQ(Gems(), before);
    }
}

TEST_F(EndOfRunTest, TheSettlementLeadsToTheLevelSelectAndANewRun) {
    Boot(2);
    StepSeconds(0.5f);
    days().GameSettlementShow();
    ASSERT_TRUE(SettlementShown());
    Press("btn_settle_restart");
    EXPECT_FALSE(SettlementShown());
    ASSERT_TRUE(IsDialogShown(GameBoot::Instance->gameObject()));
    Press("b10");  // open from the start
    EXPECT_FALSE(IsDialogShown(GameBoot::Instance->gameObject()));
    EXPECT_EQ(state().checkpoint, 10);
    EXPECT_EQ(TimeScale(), 1);
}

// A win belongs to its run: the next run, ended at once by a quit, is not reported won.
TEST_F(EndOfRunTest, AWinIsForgottenByTheNextRun) {
    Boot(2);
    StepSeconds(0.5f);
    clock().mTime = MTime(5, 5);
    clock().AddHour();  // 06:00 of the last day with an empty board
    ASSERT_TRUE(days().level_won);
    ASSERT_EQ(run().Result(), "won");
    Press("btn_settle_restart");
    Press("b3");
    EXPECT_FALSE(days().level_won);

    Press("btn_restart");
    Press("btn_quit_ok");
    ASSERT_TRUE(SettlementShown());
    EXPECT_EQ(run().Result(), "lost");
}

}  // namespace
}  // namespace td
