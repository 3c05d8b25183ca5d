// One language service for the whole run of the program: a language chosen in the menu after
// the game was started in the game scene reaches the save record.
#include "screens/ScreensFixture.h"

#include "core/SaveSettings.h"
#include "language/LocalizationService.h"
#include "scene/GameScene.h"
#include "scene/MenuScene.h"
#include "screens/MainUIManager.h"

namespace td {
namespace {

class LanguageAcrossScenes : public ScreensFixture {
protected:
    static std::string StoredLanguage() {
        SaveJson stored;
        return GameState::Instance->load(stored) ? stored.language : "<no record>";
    }
};

TEST_F(LanguageAcrossScenes, AChoiceInTheMenuAfterStartingInTheGameSceneIsKept) {
    MenuScene::Register(world());
    GameScene::Register(world());
    for (const char* first : {GameScene::kName, MenuScene::kName}) {
        SCOPED_TRACE(first);
        world().LoadSceneNow(first);
        Frames(2);
        Ref<LocalizationService> language = LocalizationService::Instance;
        world().LoadSceneNow(first == std::string(GameScene::kName) ? MenuScene::kName : GameScene::kName);
        Frames(2);
        EXPECT_EQ(LocalizationService::Instance.get(), language.get()) << "one service for the whole run";
        world().LoadSceneNow(MenuScene::kName);
        Frames(2);
        MainUIManager::Instance->Set();
        Frames(1);
        for (auto [button, record] : {std::pair{"btn_chinese", "ch"}, std::pair{"btn_english", "eng"}}) {
            Tap(button);
            EXPECT_EQ(GameState::Instance->saveJson.language, record) << button;
            EXPECT_EQ(StoredLanguage(), record) << button;
        }
    }
}

}  // namespace
}  // namespace td
