// The settings panel: volumes heard at once and saved once, two seconds of game time after the
// last movement; the video switch; clearing the save with its second tap.
#include "screens/ScreensFixture.h"

#include "audio/SoundManager.h"
#include "core/SaveSettings.h"
#include "engine/AudioSource.h"
#include "engine/Prefs.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "scene/GameScene.h"
#include "scene/MenuScene.h"
#include "screens/MainUIManager.h"
#include "screens/SettingPanelManager.h"

namespace td {
namespace {

// The save record as stored: it changes exactly when the record is written with new contents.
std::string StoredRecord() { return Prefs::GetString(SaveSettings::record_key); }

// Moves the controls of the settings panel and compares the live values with the record in the
// preference store. The menu tests step the world directly, while the run tests boot a level and
// use the fixture's steps, where an open panel stops game time. Comparing StoredRecord() with an
// earlier copy shows whether a save happened; loading into a separate SaveJson shows what was
// written.
class SettingsTest : public ScreensFixture {
protected:
    void OpenMenu() {
        MenuScene::Register(world());
        GameScene::Register(world());
        world().LoadSceneNow(MenuScene::kName);
        world().Step(LevelRunner::kFrame);
    }
    void MenuStep(int frames = 1) {
        for (int i = 0; i < frames; ++i) world().Step(LevelRunner::kFrame);
    }
    SettingPanelManager& settings() { return *SettingPanelManager::Instance; }
};

TEST_F(SettingsTest, DraggingAVolumeForFiveSecondsSavesOnceTwoSecondsAfterTheLastMove) {
    OpenMenu();
    MainUIManager::Instance->Set();
    MenuStep();
    ASSERT_TRUE(settings().IsShown());
    EXPECT_EQ(TimeScale(), 1) << "the menu has no run to pause";

    const std::string start = StoredRecord();
    Slider& music = *settings().sdr_sound_bg_volume;
    // Five seconds of frames, longer than the save delay, so a wait that did not restart with each
    // move would save during the drag. The value climbs a little every frame from 0.1 to just
    // under 0.9, passing 0.5 halfway.
    const int drag = static_cast<int>(5 / LevelRunner::kFrame);
    for (int i = 0; i < drag; ++i) {
        music.SetValue(0.1f + 0.8f * static_cast<float>(i) / static_cast<float>(drag));
        MenuStep();
        ASSERT_EQ(StoredRecord(), start) << "saved during the drag, frame " << i;
    }
    EXPECT_NEAR(SoundManager::Instance->sound_bg_volume, music.value(), 1e-6f) << "heard at once";
    EXPECT_NEAR(SoundManager::Instance->audio_bgm->volume, music.value(), 1e-6f);

    int frames_to_save = 0;
    // Counts frames from the last move to the write; the limit of 600 ends the loop if no save
    // ever comes.
    while (StoredRecord() == start && frames_to_save < 600) {
        MenuStep();
        ++frames_to_save;
    }
    EXPECT_NEAR(frames_to_save * LevelRunner::kFrame, SettingPanelManager::kSaveDelay, 2 * LevelRunner::kFrame);
    const std::string saved = StoredRecord();
    MenuStep(300);
    EXPECT_EQ(StoredRecord(), saved) << "saved once";
    EXPECT_NEAR(state().saveJson.sound_bg_volume, music.value(), 1e-6f);
}

TEST_F(SettingsTest, InARunThePanelPausesAndTheSaveFollowsItsClosing) {
    Boot(2);
    StepSeconds(0.5f);
    Press("btn_menu");
    ASSERT_TRUE(settings().IsShown());
    EXPECT_EQ(TimeScale(), 0);

    const std::string start = StoredRecord();
    settings().sdr_sound_effect_volume->SetValue(0.9f);
    EXPECT_NEAR(SoundManager::Instance->sound_effect_volume, 0.9f, 1e-6f);
    // Well past the two-second delay in real time, yet no game time passes. After closing, 1.5
    // seconds are still too few and 2.5 are enough.
    StepSeconds(5);
    EXPECT_EQ(StoredRecord(), start) << "the wait is game time";

    Press("btn_setting_close");
    EXPECT_EQ(TimeScale(), 1);
    StepSeconds(1.5f);
    EXPECT_EQ(StoredRecord(), start);
    StepSeconds(1);
    EXPECT_NE(StoredRecord(), start);
}

TEST_F(SettingsTest, AVolumeStillWaitingIsWrittenWhenTheMenuGoes) {
    OpenMenu();
    MainUIManager::Instance->Set();
    MenuStep();
    settings().sdr_sound_bg_volume->SetValue(0.05f);
    // Leaves a couple of frames after the move, long before the delay is over, so the new volume
    // can reach the store only if leaving the menu writes it.
    MainUIManager::Instance->Play();
    MenuStep(2);
    ASSERT_EQ(world().activeScene(), GameScene::kName);
    SaveJson stored;
    ASSERT_TRUE(state().load(stored));
    EXPECT_NEAR(stored.sound_bg_volume, 0.05f, 1e-6f);
}

TEST_F(SettingsTest, TheVideoSwitchIsThePlayersSettingUnlessTheCommandLineSaysNo) {
    Boot(2);
    Toggle& video = *settings().tog_video;
    EXPECT_TRUE(video.isOn());
    video.SetIsOn(false);
    EXPECT_FALSE(RewardedVideoService::VideosEnabled());
    EXPECT_EQ(Prefs::GetString(RewardedVideoService::kPreferenceKey), "off");
    video.SetIsOn(true);
    EXPECT_TRUE(RewardedVideoService::VideosEnabled());

    RewardedVideoService::SwitchOffForThisRun(true);
    // Booted again so that the panel is built with the command-line switch in force. The stored
    // setting was just turned back on, so the toggle shows off because of the switch alone.
    Boot(2);
    StepSeconds(0.5f);
    EXPECT_FALSE(settings().tog_video->isOn());
    EXPECT_FALSE(settings().tog_video->interactable);
}

TEST_F(SettingsTest, ClearingTheSaveTakesASecondTapAndStartsAFreshRecord) {
    Boot(2);
    StepSeconds(0.5f);
    wallet().AddGem(1000);
    state().saveJson.Tow_Acid2 = true;
    // Differs from the new record's "eng", so the last check can tell a cleared language from a
    // kept one.
    state().saveJson.language = "ch";
    state().save();
    const int fresh_gems = state().NewSaveJson().gem;
    Press("btn_menu");

    Press("btn_clear_save");
    EXPECT_TRUE(settings().ClearSaveArmed());
    EXPECT_TRUE(state().saveJson.Tow_Acid2) << "one tap clears nothing";
    // The panel keeps the run paused here, so the confirmation has to expire in real time, unlike
    // the save delay.
    StepSeconds(SettingPanelManager::kClearConfirmSeconds + 0.5f);
    EXPECT_FALSE(settings().ClearSaveArmed()) << "the first tap expires";

    // The earlier tap has expired, so this one only arms again and the next one clears.
    Press("btn_clear_save");
    Press("btn_clear_save");
    EXPECT_FALSE(state().saveJson.Tow_Acid2);
    EXPECT_EQ(state().saveJson.gem, fresh_gems);
    EXPECT_EQ(Gems(), fresh_gems) << "the wallet does not write the old balance back";
    SaveJson stored;
    ASSERT_TRUE(state().load(stored));
    EXPECT_FALSE(stored.Tow_Acid2);
    EXPECT_EQ(stored.gem, fresh_gems);
    EXPECT_EQ(stored.language, "eng") << "a cleared record has the new record's language";
}

}  // namespace
}  // namespace td
