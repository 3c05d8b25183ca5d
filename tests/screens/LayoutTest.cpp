// The screens' layout: every label fits its box in both languages, on the reference screen and
// on 4:3 and 2:1 ones, with the longest texts the game can put in them; the corner panels of
// the run keep clear of each other and of the screen's edges; the day banner never takes a tap.
#include "screens/ScreensFixture.h"

#include "core/ComfortPrefs.h"
#include "board/GameBoot.h"
#include "engine/Device.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "interaction/BackpackPanelManager.h"
#include "interaction/TowerPreview.h"
#include "language/LocalizationService.h"
#include "language/TextFormat.h"
#include "scene/ComfortParts.h"
#include "engine/Animator.h"
#include "presentation/StatePlacement.h"
#include "scene/MenuScene.h"
#include "screens/DetailForm.h"
#include "screens/GameSettlement.h"
#include "screens/MessageBoxForm.h"
#include "screens/UiScaleFit.h"
#include "screens/UnlockForm.h"
#include "waves/DayNumber.h"
#include "waves/NextDayView.h"

#include <cctype>
#include <cmath>
#include <string>
#include <vector>

namespace td {
namespace {

struct Shape {
    int width, height;
};
constexpr Shape kShapes[] = {{1136, 640}, {1024, 768}, {1280, 640}};
const char* const kLanguages[] = {"English", "Chinese"};

class LayoutTest : public ScreensFixture {
protected:
    void TearDown() override {
        ScreensFixture::TearDown();
        Screen::SetSize(1136, 640);
    }

    // A line break inside a word or a number ("Remov" / "e"): the label fits only by tearing it.
    static bool TearsAWord(const td::Text& t) {
        const auto& lines = t.Layout().lines;
        auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
        for (size_t i = 0; i + 1 < lines.size(); ++i) {
            const std::string& a = lines[i].text;
            const std::string& b = lines[i + 1].text;
            if (!a.empty() && !b.empty() && word(a.back()) && word(b.front()) && t.text.find(a + b) != std::string::npos)
                return true;
        }
        return false;
    }
    // Every label under `root`, shown or not, that spills out of its rectangle or tears a word.
    static std::vector<std::string> Spilled(GameObject* root) {
        std::vector<std::string> out;
        for (td::Text* t : root->GetComponentsInChildren<td::Text>(true))
            if (!t->text.empty() && (!t->Fits() || TearsAWord(*t))) {
                std::string path = t->gameObject()->name;
                for (Transform* p = t->transform()->parent(); p && p != root->transform(); p = p->parent())
                    path = p->gameObject()->name + "/" + path;
                out.push_back(path + ": \"" + t->text + "\"");
            }
        return out;
    }
    static std::string Lang(const char* key) { return LocalizationService::Instance->GetTextByKey(key); }
    static Rect ScreenRect(const char* path) {
        Transform* t = World::Current().Find("Canvas")->transform()->Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t ? t->gameObject()->GetComponent<RectTransform>()->GetScreenRect() : Rect{};
    }
    static bool Overlap(const Rect& a, const Rect& b, float slack = 0) {
        return a.x + slack < b.xMax() && b.x + slack < a.xMax() && a.y + slack < b.yMax() && b.y + slack < a.yMax();
    }

    // The widest figures a run can show, in every counter and dialog that takes a number.
    void FillWithLongestTexts() {
        wallet().heart_number->text = "100";
        wallet().coin_number->text = "9999999";
        wallet().gem_number->text = "999999";
        counts().txt_tower_count->text = "99 / 99";
        counts().txt_rock_count->text = "999 / 999";
        clock().txt_time->text = FormatText(Lang("DateFormat"), 999) + " : " + FormatText(Lang("TimeFormat"), 23);
        clock().txt_day->text = FormatText(Lang("DateFormat"), 1000);
        NextDayView& next = *NextDayView::Instance;
        next.txt_hp->text = "9999999";
        next.txt_armor->text = "9999";
        next.txt_heart_up->text = "99999";
        next.txt_move_speed->text = "12.50";
        GameSettlement::Instance->txt_Checkpoint->text = "+99990";
        GameSettlement::Instance->txt_Tower->text = "+9999";
        GameSettlement::Instance->txt_Boss->text = "+9975";
        DayNumber::Instance->title->text = FormatText(ReplaceLineBreaks(Lang("attack_title")), 999);
    }
};

TEST_F(LayoutTest, EveryLabelFitsInBothLanguagesOnEveryScreenShape) {
    for (Shape shape : kShapes) {
        Screen::SetSize(shape.width, shape.height);
        Boot(1);
        Step(2);
        GameObject* canvas = world().Find("Canvas");
        for (const char* language : kLanguages) {
            SCOPED_TRACE(std::string(language) + " at " + std::to_string(shape.width) + "x" + std::to_string(shape.height));
            LocalizationService::Instance->SetLocalization(language);
            Step();
            FillWithLongestTexts();
            EXPECT_EQ(Spilled(canvas), std::vector<std::string>{});
            const std::string core = Lang("FlameCoreDetail");

            // Each tab's cards, and every tower's description (with a core fitted) and unlock offer.
            BackpackPanelManager& bag = *BackpackPanelManager::Instance;
            for (auto open : {&BackpackPanelManager::ClickStart1, &BackpackPanelManager::ClickStart2,
                              &BackpackPanelManager::ClickStart3, &BackpackPanelManager::ClickOther}) {
                (bag.*open)();
                Step();
                EXPECT_EQ(Spilled(bag.gameObject()), std::vector<std::string>{});
            }
            for (int v = ToInt(NodeDef::AcidTower1); v <= ToInt(NodeDef::RockTower); ++v) {
                const NodeDef kind = static_cast<NodeDef>(v);
                if (TowerBaseKind(kind) == NodeDef::None && kind != NodeDef::RockTower) continue;
                const TowerPreview p = TowerPreview::Of(kind);
                DetailForm::Instance->Show(nullptr, p.content + "\n" + core, p.name, p.picture, 10, Star::Star5);
                UnlockForm::Instance->Show(nullptr, p.content, p.name, p.picture, TowerRarity::Level3, 9999);
                EXPECT_EQ(Spilled(DetailForm::Instance->gameObject()), std::vector<std::string>{}) << NodeDefName(kind);
                EXPECT_EQ(Spilled(UnlockForm::Instance->gameObject()), std::vector<std::string>{}) << NodeDefName(kind);
            }
            for (const char* prompt : {"LackCoin", "LackGem", "unlock_level_warn", "level10", "levelmax", "max_tower_tip"}) {
                MessageBoxForm::Instance->Show(Lang("Prompt"), FormatText(Lang(prompt), 99));
                EXPECT_EQ(Spilled(MessageBoxForm::Instance->gameObject()), std::vector<std::string>{}) << prompt;
            }
        }
    }
}

TEST_F(LayoutTest, TheTitleScreenFitsInBothLanguages) {
    MenuScene::Register(world());
    for (Shape shape : kShapes) {
        Screen::SetSize(shape.width, shape.height);
        world().LoadSceneNow(MenuScene::kName);
        world().Step(LevelRunner::kFrame);
        for (const char* language : kLanguages) {
            SCOPED_TRACE(std::string(language) + " at " + std::to_string(shape.width) + "x" + std::to_string(shape.height));
            LocalizationService::Instance->SetLocalization(language);
            world().Step(LevelRunner::kFrame);
            EXPECT_EQ(Spilled(world().Find("Canvas")), std::vector<std::string>{});
        }
    }
}

// The corner panels share the screen's edges with the card bar; on a 4:3 screen the canvas
// matches the width (so nothing is cut at the sides), on a wide one the height. At every
// interface size the player can choose, the size in effect keeps them apart and on screen
// (a window too small for the chosen size gets a smaller one) and every dialog fits.
TEST_F(LayoutTest, CornerPanelsKeepApartAndOnScreenAtEveryShapeAndInterfaceSize) {
    constexpr Shape kSizes[] = {{1136, 640}, {1920, 1080}, {800, 600}, {1024, 768}, {1280, 640}};
    for (Shape shape : kSizes) {
        Screen::SetSize(shape.width, shape.height);
        Boot(1);
        BackpackPanelManager::Instance->Show();
        GameBoot::Instance->Show();  // the level select's buttons are measured where they show
        Step(30);
        GameObject* canvas = world().Find("Canvas");
        const float match = canvas->GetComponent<CanvasScaler>()->match_width_or_height;
        EXPECT_EQ(match, shape.width * 640 < shape.height * 1136 ? 0.0f : 1.0f);
        for (int percent = ComfortPrefs::kMinUiScale; percent <= ComfortPrefs::kMaxUiScale; percent += ComfortPrefs::kUiScaleStep) {
            SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height) + " at " + std::to_string(percent) + "%");
            ComfortPrefs::SetUiScalePercent(percent);
            ComfortParts::ApplyUiScale(world());
            Step();
            const float in_effect = canvas->GetComponent<UiScaleFit>()->effective();
            EXPECT_LE(in_effect, percent / 100.0f + 1e-4f);
            // Nothing is taken from a size the window can hold.
            if (percent <= 100) {
                EXPECT_FLOAT_EQ(in_effect, percent / 100.0f);
            }
            // A button on its own panel's edge (the draw help, the card tabs) only keeps clear of the others.
            const std::vector<std::string> panels = {"hud/status",   "hud/clock",     "PlayerManager", "PlayerManager/btn_help",
                                                     "NextDayView",  "actions",       "actions/btn_draw_help",
                                                     "shop_draws",   "btn_shop_open", "BackpackPanelManager",
                                                     "BackpackPanelManager/btn_tab1", "BackpackPanelManager/btn_tab_other"};
            auto part_of = [](const std::string& a, const std::string& b) { return a.rfind(b + "/", 0) == 0 || b.rfind(a + "/", 0) == 0; };
            const Rect screen{0, 0, static_cast<float>(shape.width), static_cast<float>(shape.height)};
            auto inside = [&](const Rect& a) { return a.x >= -0.5f && a.y >= -0.5f && a.xMax() <= screen.width + 0.5f && a.yMax() <= screen.height + 0.5f; };
            for (size_t i = 0; i < panels.size(); ++i) {
                const Rect a = ScreenRect(panels[i].c_str());
                EXPECT_TRUE(inside(a)) << panels[i];
                for (size_t j = i + 1; j < panels.size(); ++j)
                    if (!part_of(panels[i], panels[j])) {
                        EXPECT_FALSE(Overlap(a, ScreenRect(panels[j].c_str()), 0.5f)) << panels[i] << " and " << panels[j];
                    }
            }
            // The merge panel covers the draws (no use while merging), clear of the rest.
            {
                RectTransform* merge = canvas->transform()->Find("CardComposeManager")->gameObject()->GetComponent<RectTransform>();
                const Vector2 was = merge->anchored_position;
                merge->anchored_position = merge->GetComponent<StatePlacement>()->positions["Show"];
                const Rect m = merge->GetScreenRect();
                merge->anchored_position = was;
                EXPECT_TRUE(inside(m));
                for (const char* other : {"hud/status", "hud/clock", "PlayerManager", "NextDayView", "actions"})
                    EXPECT_FALSE(Overlap(m, ScreenRect(other), 0.5f)) << "the merge panel and " << other;
            }
            for (const char* dialog : {"SettingPanelManager", "RunStatsPage", "HotkeyHelp", "GameSettlement", "GameOver", "UnlockForm"}) {
                Transform* box = canvas->transform()->Find(std::string(dialog) + "/box");
                ASSERT_NE(box, nullptr) << dialog;
                const Rect r = box->gameObject()->GetComponent<RectTransform>()->GetScreenRect();
                EXPECT_TRUE(r.width <= screen.width && r.height <= screen.height) << dialog;
            }
            for (const char* level : {"GameBoot/title", "GameBoot/b1", "GameBoot/b10"}) EXPECT_TRUE(inside(ScreenRect(level))) << level;
            // The settings say which size is in effect when it is not the chosen one.
            const std::string shown = canvas->transform()->Find("SettingPanelManager/box/more/ui_scale/value")->gameObject()->GetComponent<td::Text>()->text;
            if (in_effect * 100 < percent - 0.5f) {
                EXPECT_EQ(shown, FormatText(Lang("ui_scale_fitted"), percent, static_cast<int>(std::lround(in_effect * 100))));
            } else {
                EXPECT_EQ(shown, FormatText(Lang("ui_scale_value"), percent));
            }
        }
        ComfortPrefs::SetUiScalePercent(100);
    }
}

// The title screen at every interface size: its title and buttons apart and on screen, the
// settings inside the window.
TEST_F(LayoutTest, TheTitleScreenStaysOnScreenAtEveryInterfaceSize) {
    MenuScene::Register(world());
    for (Shape shape : {Shape{1136, 640}, Shape{1920, 1080}, Shape{800, 600}}) {
        Screen::SetSize(shape.width, shape.height);
        for (int percent = ComfortPrefs::kMinUiScale; percent <= ComfortPrefs::kMaxUiScale; percent += ComfortPrefs::kUiScaleStep) {
            SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height) + " at " + std::to_string(percent) + "%");
            ComfortPrefs::SetUiScalePercent(percent);
            world().LoadSceneNow(MenuScene::kName);
            world().Step(LevelRunner::kFrame);
            Transform* canvas = world().Find("Canvas")->transform();
            auto rect = [&](const char* path) { return canvas->Find(path)->gameObject()->GetComponent<RectTransform>()->GetScreenRect(); };
            const Rect title = rect("MainUIManager/title"), buttons = rect("MainUIManager/buttons"), settings = rect("SettingPanelManager/box");
            for (const Rect& r : {title, buttons})
                EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.xMax() <= shape.width && r.yMax() <= shape.height);
            EXPECT_FALSE(Overlap(title, buttons, 0.5f));
            EXPECT_TRUE(settings.width <= shape.width && settings.height <= shape.height);
        }
    }
    ComfortPrefs::SetUiScalePercent(100);
}

TEST_F(LayoutTest, TheDayBannerLetsTapsThroughToTheBoard) {
    Boot(2);  // level 1 opens the tutorial over everything
    DayNumber::Instance->Show();
    StepSeconds(2.5f);
    Transform* content = DayNumber::Instance->transform()->Find("content");
    ASSERT_TRUE(content && content->gameObject()->activeInHierarchy()) << "the banner is up";
    const Rect r = content->gameObject()->GetComponent<RectTransform>()->GetScreenRect();
    const RaycastResult hit = EventSystem::RaycastUI(r.center());
    for (const Transform* t = hit.gameObject ? hit.gameObject->transform() : nullptr; t; t = t->parent())
        EXPECT_NE(t, DayNumber::Instance->transform()) << "the banner took the tap at " << hit.gameObject->name;
}

}  // namespace
}  // namespace td
