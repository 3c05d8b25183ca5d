// The real game scene with a player's hand, for the screens of a run: buttons are pressed
// where they are on screen, through the event system, and rewarded videos come from the
// game's own local service. Every test starts with videos on (a fresh preference store).
//
//   class MyTest : public ScreensFixture {};
//   TEST_F(MyTest, Something) {
//       Boot(2);
//       Press("btn_restart");                       // the run's restart button
//       EXPECT_TRUE(MessageBoxQuit::Instance->IsShown());
//   }
#pragma once

#include "scene/GameFixture.h"

#include "ads/RewardedVideoService.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "runner/PlayerHand.h"
#include "screens/GameOver.h"
#include "screens/GameSettlement.h"

#include <string>

namespace td {

class ScreensFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        RewardedVideoService::SwitchOffForThisRun(false);
    }
    void TearDown() override {
        GameFixture::TearDown();
        RewardedVideoService::SwitchOffForThisRun(false);
    }

    void Press(const std::string& button) {
        std::string error;
        PlayerHand hand([this] { Step(); });
        ASSERT_TRUE(hand.PressButton(button, error)) << error;
    }
    static bool OnScreen(const std::string& button) { return PlayerHand::FindButton(button) != nullptr; }

    // The same for a scene with no level run (the title screen, a scene change): frames of the
    // world itself, and a button pressed between them.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world().Step(LevelRunner::kFrame);
    }
    void Tap(const std::string& button) {
        std::string error;
        PlayerHand hand([this] { Frames(1); });
        ASSERT_TRUE(hand.PressButton(button, error)) << error;
    }

    // StepSeconds steps fixed frames: game seconds while the game runs, real seconds (the only
    // ones that pass) while it is paused.
    RewardedVideoService& videos() { return *RewardedVideoService::Instance; }
    bool VideoReady() { return GameOver::Instance->ad && GameOver::Instance->ad->IsReady(); }
    // Steps until a video is ready, at most `seconds` of frames.
    bool WaitForVideo(float seconds = 8) {
        for (int i = 0; i < static_cast<int>(seconds / LevelRunner::kFrame) && !VideoReady(); ++i) Step();
        return VideoReady();
    }

    bool SettlementShown() { return GameSettlement::Instance->IsShown(); }
    // The three figures the settlement shows: days, towers, bosses.
    std::string SettlementTexts() {
        GameSettlement& s = *GameSettlement::Instance;
        return s.txt_Checkpoint->text + " " + s.txt_Tower->text + " " + s.txt_Boss->text;
    }
    int Gems() { return wallet().GetGem(); }
    static float TimeScale() { return Time::timeScale(); }
};

}  // namespace td
