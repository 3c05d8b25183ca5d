// The small screens of a run: which pause, the rock dialog, the delete button, the shop, and
// the hidden state of every full-screen dialog on a screen wider than the reference shape.
#include "screens/ScreensFixture.h"

#include "board/GameBoot.h"
#include "characters/towers/ChrP1.h"
#include "engine/Device.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "screens/ComputerShop.h"
#include "core/DialogRect.h"
#include "screens/GuideManager.h"
#include "screens/MessageBoxForm.h"
#include "screens/MessageBoxQuit.h"
#include "screens/MessageBoxRock.h"
#include "screens/SettingPanelManager.h"
#include "screens/UpgradeMessageBox.h"

#include <functional>

namespace td {
namespace {

// Runs the small screens of a booted level through their singletons and named buttons, then reads
// back the time scale, the board, the counters and the dialogs' offsets. The singletons and tower
// pointers belong to the run in progress, so a test boots first and fetches its tower again after
// another boot. Pausing is judged by TimeScale(): 0 while a pausing screen is up, 1 once it is
// gone. Hiding is judged by position, since a hidden dialog is moved off to the left.
class DialogsTest : public ScreensFixture {
protected:
    // Goes through the board's own placement, then reads the tower back from the cell at the same
    // x and y. The pointer is borrowed from the cell, so look the cell up again once its content
    // may have been replaced.
    ChrP1* Tower(NodeDef kind, int x, int y) {
        board().AddItemP1(AStarNode(kind, x, y), 1, Star::Star1);
        return cell(x, y).script.get();
    }
};

// All cases share one run, so each has to hand the game back at time scale 1 for the next one to
// mean anything.
TEST_F(DialogsTest, ScreensThatPauseStopTheGameAndResumeIt) {
    Boot(2);
    ASSERT_TRUE(WaitForVideo());
    // One tower serves both the rock and the merge case; they only show and hide, so it is still
    // standing for the second.
    ChrP1* tower = Tower(NodeDef::AcidTower1, 6, 8);
    struct Case {
        const char* name;
        std::function<void()> show, hide;
        bool pauses;
    } const cases[] = {
        {"level select", [] { GameBoot::Instance->Show(); }, [] { GameBoot::Instance->Hide(); }, true},
        {"settings", [] { SettingPanelManager::Instance->Show(); }, [] { SettingPanelManager::Instance->Hide(); }, true},
        {"quit", [] { MessageBoxQuit::Instance->Show(); }, [] { MessageBoxQuit::Instance->Hide(); }, true},
        {"rock", [tower] { MessageBoxRock::Instance->Show(tower); }, [] { MessageBoxRock::Instance->Hide(); }, true},
        {"merge", [tower] { UpgradeMessageBox::Instance->Show(tower); }, [] { UpgradeMessageBox::Instance->Hide(); }, true},
        {"game over", [] { GameOver::Instance->Show(); }, [] { GameOver::Instance->Hide(); }, true},
        {"settlement", [] { GameSettlement::Instance->Show(0, 0, 0); }, [] { GameSettlement::Instance->Hide(); }, true},
        {"prompt", [] { MessageBoxForm::Instance->Show("a", "b"); }, [] { MessageBoxForm::Instance->Hide(); }, false},
        {"shop", [] { ComputerShop::Instance->Show(); }, [] { ComputerShop::Instance->Hide(); }, false},
        {"tutorial", [] { GuideManager::Instance->Guide(); }, [] { GuideManager::Instance->GuideFinish(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fatal on purpose: a screen that left the game paused would falsify every later case.
        ASSERT_EQ(TimeScale(), 1);
        c.show();
        EXPECT_EQ(TimeScale(), c.pauses ? 0 : 1);
        // Sampled after the screen is up, so only the five frames under it count. With time
        // stopped the value must be exactly equal, not merely close.
        const float cooling = clock().hour_cooling;
        Step(5);
        if (c.pauses) {
            EXPECT_EQ(clock().hour_cooling, cooling) << "the clock stands still";
        }
        c.hide();
        EXPECT_EQ(TimeScale(), 1);
    }
}

TEST_F(DialogsTest, ConfirmingTheRockDialogLeavesARockWithoutRefundOrCard) {
    struct Case {
        const char* button;
        // True only for the button that turns the tower into a rock; both cancel buttons must
        // leave it as it was.
        bool converts;
    } const cases[] = {{"btn_ok", true}, {"btn_cancel", false}, {"btn_cancel2", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Boot(2);
        StepSeconds(0.5f);
        ChrP1* tower = Tower(NodeDef::CrossbowTower1, 6, 8);
        // Taken after the tower is placed, so it is already counted: with 1 tower and 0 rocks
        // here, confirming must give 0 and 1.
        const int towers = counts().GetTowerCount(), rocks = counts().GetRockCount();
        const int coins = wallet().GetCoin(), rock_cards = state().cards[NodeDef::RockTower];

        MessageBoxRock::Instance->Show(tower);
        EXPECT_EQ(TimeScale(), 0);
        Press(c.button);
        EXPECT_FALSE(MessageBoxRock::Instance->IsShown());
        EXPECT_EQ(TimeScale(), 1);
        // The board is read after a full frame, not straight after the press.
        Step();
        EXPECT_EQ(cell(6, 8).value, c.converts ? NodeDef::RockTower : NodeDef::CrossbowTower1);
        ASSERT_NE(cell(6, 8).script.get(), nullptr);
        // The cell's value and the tower object on it are separate records of the kind, and both
        // must change together.
        EXPECT_EQ(cell(6, 8).script->detail_def, c.converts ? NodeDef::RockTower : NodeDef::CrossbowTower1);
        EXPECT_EQ(counts().GetTowerCount(), towers - (c.converts ? 1 : 0));
        EXPECT_EQ(counts().GetRockCount(), rocks + (c.converts ? 1 : 0));
        EXPECT_EQ(wallet().GetCoin(), coins) << "no refund";
        EXPECT_EQ(state().cards[NodeDef::RockTower], rock_cards) << "no rock card used";
    }
}

TEST_F(DialogsTest, TheDeleteButtonTwiceLeavesSelectionWithoutHighlight) {
    Boot(2);
    StepSeconds(5);  // the day banner is gone
    Press("btn_remove");
    EXPECT_EQ(state().click_floor_bhv, ClickFloorBehavior::DelItem);
    EXPECT_TRUE(board().floor_high_light);
    Press("btn_remove");
    EXPECT_EQ(state().click_floor_bhv, ClickFloorBehavior::SelectItem);
    EXPECT_FALSE(board().floor_high_light);
}

TEST_F(DialogsTest, TheShopOpensFromItsButtonAndHidesFurtherLeft) {
    Boot(2);
    StepSeconds(5);
    const RectTransform* rect = ComputerShop::Instance->GetComponent<RectTransform>();
    // Equal min and max offsets mean the panel is shifted sideways without being resized.
    EXPECT_EQ(rect->offsetMin(), Vector2(-1236, 0));
    for (const char* close : {"btn_shop_close", "btn_shop_close2"}) {
        Press("btn_shop_open");
        EXPECT_TRUE(ComputerShop::Instance->IsShown());
        Press(close);
        EXPECT_FALSE(ComputerShop::Instance->IsShown());
        EXPECT_EQ(rect->offsetMin(), Vector2(-1236, 0));
        EXPECT_EQ(rect->offsetMax(), Vector2(-1236, 0));
    }
}

// The screen's size for one test.
struct ScreenSize {
    // These initialisers run before the constructor body, so they hold the old size by the time
    // SetSize changes it.
    int width = Screen::width(), height = Screen::height();
    ScreenSize(int w, int h) { Screen::SetSize(w, h); }
    // Runs even when a failed ASSERT leaves the test early, so the wide screen can't leak into
    // later tests.
    ~ScreenSize() { Screen::SetSize(width, height); }
};

// At 2:1 the canvas is wider than the 1136 units a dialog moves off by.
TEST_F(DialogsTest, HiddenDialogsLeaveNothingOnScreenAtTwoToOne) {
    // Set before Boot, so the scene is built at this shape.
    ScreenSize wide(1280, 640);
    Boot(2);
    StepSeconds(0.5f);
    GameBoot::Instance->Hide();
    Step();
    const Canvas* canvas = GameBoot::Instance->GetComponent<RectTransform>()->rootCanvas();
    ASSERT_NE(canvas, nullptr);
    const float canvas_width = canvas->GetComponent<RectTransform>()->GetScreenRect().width;
    EXPECT_NEAR(canvas_width, 1280, 1);

    struct Case {
        const char* name;
        float hidden_x;
    } const cases[] = {{"GameBoot", -1136},      {"GameOver", -1136},        {"GameSettlement", -1136},
                       {"MessageBoxQuit", -1136}, {"SettingPanelManager", -1136}, {"RewardedVideo", -1136},
                       {"MessageBoxRock", -1136}, {"MessageBoxForm", -1136},  {"ComputerShop", -1236}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* dialog = world().Find(std::string("Canvas/") + c.name);
        ASSERT_NE(dialog, nullptr);
        const RectTransform* rect = dialog->GetComponent<RectTransform>();
        EXPECT_EQ(rect->offsetMin(), Vector2(c.hidden_x, 0)) << "the stored offsets are the rule's";
        EXPECT_EQ(rect->offsetMax(), Vector2(c.hidden_x, 0));
        const Rect r = rect->GetScreenRect();
        // The stored offset alone is not enough: a 1280 wide dialog moved by just 1136 would end
        // at x = 144 and leave a strip visible.
        EXPECT_LE(r.x + r.width, 0) << "a strip shows on the left";

        SetDialogShown(dialog, true);
        const Rect on = rect->GetScreenRect();
        EXPECT_NEAR(on.x, 0, 0.5f);
        EXPECT_NEAR(on.width, canvas_width, 0.5f);
        // Hands back the dialog's own distance, as the shop hides at -1236 and the others at
        // -1136.
        SetDialogShown(dialog, false, c.hidden_x);
    }
}

}  // namespace
}  // namespace td
