// The title screen and the whole flow: menu, level select, a run, its end, and back.
#include "screens/ScreensFixture.h"

#include "board/GameBoot.h"
#include "engine/Device.h"
#include "language/LocalizationService.h"
#include "scene/GameScene.h"
#include "scene/MenuScene.h"
#include "screens/BirdControl.h"
#include "core/DialogRect.h"
#include "screens/MainUIManager.h"
#include "screens/MessageBoxQuit.h"
#include "screens/SettingPanelManager.h"

namespace td {
namespace {

// Drives the title scene by tapping buttons and stepping frames of the world itself, because no
// level run exists yet. A test begins in a newly loaded MenuScene after one frame, with GameScene
// registered too so that play has a scene to change to. The quit request lives in Application
// rather than in the world, so it is reset on both sides of a test.
class MenuTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        Application::ResetQuit();
        MenuScene::Register(world());
        GameScene::Register(world());
        world().LoadSceneNow(MenuScene::kName);
        Frames(1);
    }
    void TearDown() override {
        Application::ResetQuit();
        ScreensFixture::TearDown();
    }
};

TEST_F(MenuTest, TheTitleOffersPlaySettingsAndQuit) {
    EXPECT_TRUE(MainUIManager::Instance->is_show);
    EXPECT_EQ(MainUIManager::Instance->birdControl->count(), 5u);
    for (const char* button : {"btn_play", "btn_set", "btn_quit"}) EXPECT_TRUE(OnScreen(button)) << button;

    Tap("btn_set");
    EXPECT_TRUE(SettingPanelManager::Instance->IsShown());
    EXPECT_EQ(TimeScale(), 1);
    EXPECT_FALSE(OnScreen("btn_setting_exit")) << "no run to end here";
    Tap("btn_setting_close");
    EXPECT_FALSE(SettingPanelManager::Instance->IsShown());

    Tap("btn_quit");
    EXPECT_TRUE(Application::QuitRequested());
}

TEST_F(MenuTest, PlayOpensTheLevelSelectAndTheRunLeadsBackToTheTitle) {
    // Taken while the menu is alive, so that Valid() after the scene change tells whether the
    // object itself survived.
    Ref<LocalizationService> language = LocalizationService::Instance;
    Tap("btn_play");
    Frames(1);
    ASSERT_EQ(world().activeScene(), GameScene::kName);
    EXPECT_TRUE(language.Valid()) << "the language service outlives the menu";
    EXPECT_TRUE(IsDialogShown(GameBoot::Instance->gameObject()));
    EXPECT_EQ(TimeScale(), 0);

    // The time scale goes 0 in the level select, 1 once a level is picked, 0 again in the
    // settlement; leaving from there must bring it back to 1.
    Tap("b10");
    EXPECT_EQ(TimeScale(), 1);
    Tap("btn_restart");
    ASSERT_TRUE(MessageBoxQuit::Instance->IsShown());
    Tap("btn_quit_ok");
    ASSERT_TRUE(SettlementShown());
    EXPECT_EQ(TimeScale(), 0);

    Tap("btn_settle_menu");
    Frames(1);
    EXPECT_EQ(world().activeScene(), MenuScene::kName);
    EXPECT_EQ(TimeScale(), 1) << "the title is never paused";
    EXPECT_TRUE(OnScreen("btn_play"));
}

}  // namespace
}  // namespace td
