// Every text the game shows is at least 14 pixels tall on the reference screen (1136 x 640),
// in both languages: the labels as laid out now, in every tab of the card bar and at every game
// speed, and any label that shrinks to fit its text stops at that size, whatever text it gets.
#include "screens/ScreensFixture.h"

#include "engine/ui/RectTransform.h"
#include "interaction/BackpackPanelManager.h"
#include "interaction/GameSpeed.h"
#include "language/LocalizationService.h"
#include "scene/MenuScene.h"

#include <string>
#include <vector>

namespace td {
namespace {

constexpr float kSmallest = 14;

class TextSizeTest : public ScreensFixture {
protected:
    static std::string PathOf(td::Text* t, GameObject* root) {
        std::string path = t->gameObject()->name;
        for (Transform* p = t->transform()->parent(); p && p != root->transform(); p = p->parent())
            path = p->gameObject()->name + "/" + path;
        return path;
    }
    // Labels under `root` (shown or not) drawn smaller than kSmallest screen pixels, or that may
    // shrink below it to fit a longer text.
    static std::vector<std::string> TooSmall(GameObject* root) {
        std::vector<std::string> out;
        for (td::Text* t : root->GetComponentsInChildren<td::Text>(true)) {
            auto* rt = t->GetComponent<RectTransform>();
            const Rect local = rt->rect();
            if (local.height <= 0) continue;
            const float to_screen = rt->GetScreenRect().height / local.height;
            const float now = static_cast<float>(t->Layout().font_size) * to_screen;
            if (!t->text.empty() && now + 0.01f < kSmallest)
                out.push_back(PathOf(t, root) + " at " + std::to_string(now) + " px: \"" + t->text + "\"");
            if (t->resize_text_for_best_fit && static_cast<float>(t->resize_text_min_size) * to_screen + 0.01f < kSmallest)
                out.push_back(PathOf(t, root) + " may shrink to " + std::to_string(t->resize_text_min_size));
        }
        return out;
    }
};

TEST_F(TextSizeTest, EveryTextOfARunIsAtLeastFourteenPixelsInBothLanguages) {
    Boot(1);
    Step(2);
    GameObject* canvas = world().Find("Canvas");
    for (const char* language : {"English", "Chinese"}) {
        SCOPED_TRACE(language);
        LocalizationService::Instance->SetLocalization(language);
        Step();
        BackpackPanelManager& bag = *BackpackPanelManager::Instance;
        for (auto open : {&BackpackPanelManager::ClickStart1, &BackpackPanelManager::ClickStart2, &BackpackPanelManager::ClickStart3,
                          &BackpackPanelManager::ClickOther}) {
            (bag.*open)();
            Step();
            EXPECT_EQ(TooSmall(canvas), std::vector<std::string>{});
        }
        for (int speed = 1; speed <= 3; ++speed) {
            GameSpeed::Instance->SetSpeed(speed);
            Step();
            EXPECT_EQ(TooSmall(canvas), std::vector<std::string>{}) << "at speed " << speed;
            // "3倍速" on one line, clear of the button's rounded edge.
            td::Text& caption = *GameSpeed::Instance->txt_speed;
            const float button = caption.transform()->parent()->gameObject()->GetComponent<RectTransform>()->rect().width;
            EXPECT_TRUE(caption.Fits()) << caption.text;
            EXPECT_EQ(caption.Layout().lines.size(), 1u) << caption.text;
            EXPECT_LE(caption.Layout().width, button - 10) << caption.text;
        }
        GameSpeed::Instance->SetSpeed(1);
    }
}

TEST_F(TextSizeTest, EveryTextOfTheTitleScreenIsAtLeastFourteenPixelsInBothLanguages) {
    MenuScene::Register(world());
    world().LoadSceneNow(MenuScene::kName);
    world().Step(LevelRunner::kFrame);
    for (const char* language : {"English", "Chinese"}) {
        SCOPED_TRACE(language);
        LocalizationService::Instance->SetLocalization(language);
        world().Step(LevelRunner::kFrame);
        EXPECT_EQ(TooSmall(world().Find("Canvas")), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace td
