// What goes wrong with the save is said in the window, once, in the prompt box: on the title
// screen and in the game scene alike, over the level select.
#include "screens/ScreensFixture.h"

#include "engine/Prefs.h"
#include "engine/ui/Text.h"
#include "language/LocalizationService.h"
#include "scene/GameScene.h"
#include "scene/MenuScene.h"
#include "screens/MessageBoxForm.h"
#include "screens/SaveNotice.h"

namespace td {
namespace {

class SaveNoticeTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        SaveNotice::Forget();
        MenuScene::Register(world());
        GameScene::Register(world());
    }
    void TearDown() override {
        Prefs::OpenInMemory();
        SaveNotice::Forget();
        ScreensFixture::TearDown();
    }
    // The prompt's text when it is shown and on top of its canvas, else "".
    static std::string Said() {
        MessageBoxForm* box = MessageBoxForm::Instance.get();
        if (!box || !box->IsShown()) return "";
        const Transform* t = box->transform();
        if (t->GetSiblingIndex() + 1 != t->parent()->childCount()) return "<shown under another dialog>";
        return box->content->text;
    }
    static std::string Text(const char* key) { return LocalizationService::Instance->GetTextByKey(key); }
};

TEST_F(SaveNoticeTest, AnUnreadableRecordIsSaidOnceOnTheFirstScreen) {
    for (const char* scene : {MenuScene::kName, GameScene::kName}) {
        SCOPED_TRACE(scene);
        SaveNotice::Forget();
        Prefs::OpenInMemory();
        Prefs::SetString("1", "not a record");
        World w;  // a start of the game of its own
        MenuScene::Register(w);
        GameScene::Register(w);
        w.LoadSceneNow(scene);
        auto frames = [&w](int n) {
            for (int i = 0; i < n; ++i) w.Step(LevelRunner::kFrame);
        };
        frames(2);
        ASSERT_EQ(Said(), Text(SaveNotice::kKeptAside));
        MessageBoxForm::Instance->Hide();
        frames(2);
        EXPECT_EQ(Said(), "") << "said once";
        w.LoadSceneNow(scene == std::string(MenuScene::kName) ? GameScene::kName : MenuScene::kName);
        frames(2);
        EXPECT_EQ(Said(), "") << "said once for the whole run";
    }
}

TEST_F(SaveNoticeTest, AFolderThatCannotBeWrittenIsSaidOnceAndAFirstStartSaysNothing) {
    world().LoadSceneNow(MenuScene::kName);
    Frames(3);
    EXPECT_EQ(Said(), "") << "an empty store is a first start, not damage";

    Prefs::Open("/nonexistent-td-folder/prefs.json");  // every write fails
    GameState::Instance->save();
    Frames(2);
    ASSERT_EQ(Said(), Text(SaveNotice::kNotWritable));
    MessageBoxForm::Instance->Hide();
    GameState::Instance->save();
    world().LoadSceneNow(GameScene::kName);
    Frames(3);
    EXPECT_EQ(Said(), "") << "said once";
}

}  // namespace
}  // namespace td
