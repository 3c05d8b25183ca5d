// The floor's own rules: which taps are on the board, selecting towers, and panning the
// camera inside its rectangle.
#include "InteractionFixture.h"

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "interaction/CardComposeManager.h"
#include "interaction/HammerCard.h"
#include "presentation/CameraZoom.h"
#include "screens/TowerDetailUI.h"
#include "screens/UpgradeMessageBox.h"

#include <functional>

namespace td {
namespace {

class FloorInputTest : public InteractionFixture {
protected:
    Vector3 CameraAt() { return Camera::main()->transform()->position(); }
    // Press on the floor, move past the drag threshold, then by `delta` more, and let go.
    void DragBy(Vector2 delta) {
        const Vector2 from = *PlayerHand::CellPoint(9, 9);
        EventSystem::PointerDown(-1, from);
        Step();
        EventSystem::PointerMove(-1, from + Vector2(0, 20));
        Step();
        EventSystem::PointerMove(-1, from + Vector2(0, 20) + delta);
        Step();
        EventSystem::PointerUp(-1, from + Vector2(0, 20) + delta);
        Step();
    }
};

// A tap on the board in the resting mode over a border cell closes the card bar; a tap off the
// board leaves it out (it only drops the selection). So the bar tells where the tap landed.
TEST_F(FloorInputTest, TapsOffTheBoardByItsEdges) {
    Boot(3);
    struct Case {
        float x, z;
        bool on_board;
    };
    const Case cases[] = {
        {-4.51f, 9, false}, {-4.49f, 9, true},   // column 0 starts at world x -4.5
        {14.49f, 9, true},  {14.51f, 9, false},  // column 18 ends at 14.5
        {12, 18.49f, true}, {12, 18.51f, false}, // row 18 ends at 18.5
        {12, -0.51f, false}, {12, -0.49f, true}, // row 0 starts at z -0.5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.z);
        // Row 0 lies under the open card bar from where the camera starts: look from further back.
        if (c.z < 0) Camera::main()->transform()->SetPosition(Vector3(5, 19.5f, -3));
        Press("btn_cards");
        StepSeconds(0.5f);
        ASSERT_TRUE(BackpackPanelManager::Instance->is_show);
        TapWorld(c.x, c.z);
        EXPECT_EQ(BackpackPanelManager::Instance->is_show, !c.on_board);
        BackpackPanelManager::Instance->Hide();
    }
}

TEST_F(FloorInputTest, ATapOffTheBoardDropsTheChosenCard) {
    Boot(3);
    Select(NodeDef::RockTower);
    TapWorld(-5, 9);
    EXPECT_EQ(Mode(), ClickFloorBehavior::SelectItem);
    EXPECT_FALSE(state().select_card);
    EXPECT_EQ(Cards(NodeDef::RockTower), 5);
}

TEST_F(FloorInputTest, TappingATowerSelectsItAndShowsItsBar) {
    Boot(3);
    TapCell(6, 6);
    ChrP1* mortar = TowerAt(6, 6);
    ASSERT_NE(mortar, nullptr);
    EXPECT_TRUE(mortar->IsSelect());
    EXPECT_EQ(state().select_tower.get(), mortar->gameObject());
    EXPECT_TRUE(TowerDetailUI::Instance->is_show);
    EXPECT_NE(PlayerHand::FindButton("btn_detail"), nullptr);

    TapCell(7, 5);  // another tower takes the selection
    EXPECT_FALSE(mortar->IsSelect());
    EXPECT_TRUE(TowerAt(7, 5)->IsSelect());

    TapCell(8, 9);  // an empty cell clears it
    EXPECT_FALSE(TowerAt(7, 5)->IsSelect());
    EXPECT_FALSE(state().select_tower);
    EXPECT_FALSE(TowerDetailUI::Instance->is_show);
    EXPECT_EQ(PlayerHand::FindButton("btn_detail"), nullptr);
}

TEST_F(FloorInputTest, DraggingPansTheCameraInsideItsRectangle) {
    Boot(3);
    const Vector3 start = CameraAt();  // inside the rectangle from the start
    const float height = start.y;
    DragBy(Vector2(100, 0));  // a finger moving right pulls the board along: the view goes left
    EXPECT_NEAR(CameraAt().x, start.x - 1.0f, 1e-4f);
    EXPECT_NEAR(CameraAt().z, start.z, 1e-4f);
    DragBy(Vector2(0, -300));
    EXPECT_NEAR(CameraAt().z, start.z + 3.0f, 1e-4f);
    DragBy(Vector2(-1000, -2000));
    EXPECT_NEAR(CameraAt().x, 8.0f, 1e-4f);
    EXPECT_NEAR(CameraAt().z, 11.5f, 1e-4f);
    DragBy(Vector2(2000, 2000));
    EXPECT_NEAR(CameraAt().x, 2.0f, 1e-4f);
    EXPECT_NEAR(CameraAt().z, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(CameraAt().y, height);
}

// Zooming narrows the view and leaves the camera where it is; the drag keeps its rectangle at
// every zoom.
TEST_F(FloorInputTest, TheDragKeepsItsRectangleAtEveryZoom) {
    Boot(3);
    CameraZoom* zoom = Camera::main()->GetComponent<CameraZoom>();
    ASSERT_NE(zoom, nullptr);
    // From the middle of the screen, which shows the ground wherever the camera is.
    auto drag = [&](Vector2 delta) {
        const Vector2 from(Screen::width() * 0.5f, Screen::height() * 0.5f);
        ASSERT_FALSE(EventSystem::IsPointerOverUI(from));
        for (Vector2 at : {from, from + Vector2(0, 20), from + Vector2(0, 20) + delta}) {
            if (at == from) EventSystem::PointerDown(-1, at);
            else EventSystem::PointerMove(-1, at);
            Step();
        }
        EventSystem::PointerUp(-1, from + Vector2(0, 20) + delta);
        Step();
    };
    for (float z : {0.0f, 0.5f, 1.0f}) {
        SCOPED_TRACE(z);
        const Vector3 before = CameraAt();
        zoom->target = zoom->zoom = z;
        Step();
        EXPECT_EQ(CameraAt(), before);
        drag(Vector2(-1000, -2000));
        EXPECT_NEAR(CameraAt().x, 8.0f, 1e-4f);
        EXPECT_NEAR(CameraAt().z, 11.5f, 1e-4f);
        drag(Vector2(2000, 2000));
        EXPECT_NEAR(CameraAt().x, 2.0f, 1e-4f);
        EXPECT_NEAR(CameraAt().z, 0.5f, 1e-4f);
        EXPECT_FLOAT_EQ(CameraAt().y, before.y);
    }
}

// The wheel zooms toward the pointer: the ground under it stays under it while the view eases
// in, the camera keeps its height and stays inside the drag's rectangle.
TEST_F(FloorInputTest, TheWheelZoomsTowardThePointer) {
    Boot(3);
    Camera* cam = Camera::main();
    const Vector2 pointer(800, 420);
    auto ground = [&] {
        const Ray r = cam->ScreenPointToRay(pointer);
        float d = 0;
        Plane(Vector3(0, 1, 0), Vector3(0)).Raycast(r, d);
        return r.GetPoint(d);
    };
    Step();
    const Vector3 before = ground(), start = CameraAt();
    Input::SetMousePosition(pointer);
    Input::AddMouseScroll(2);
    Step();
    Input::NewFrame();
    StepSeconds(1);
    EXPECT_NEAR(cam->GetComponent<CameraZoom>()->zoom, 2 * CameraZoom::kWheelStep, 1e-4f);
    const Vector3 after = ground();
    EXPECT_NEAR(after.x, before.x, 0.02f);
    EXPECT_NEAR(after.z, before.z, 0.02f);
    EXPECT_GT(CameraAt().x, start.x);  // the pointer is right of and above the middle
    EXPECT_GT(CameraAt().z, start.z);
    EXPECT_FLOAT_EQ(CameraAt().y, start.y);
    // Far off to one side, the camera stops at the rectangle's edge.
    Input::SetMousePosition(Vector2(960, 400));
    Input::AddMouseScroll(10);
    Step();
    Input::NewFrame();
    StepSeconds(1);
    EXPECT_LE(CameraAt().x, 8.0f + 1e-4f);
    EXPECT_GE(CameraAt().z, 0.5f - 1e-4f);
    EXPECT_LE(CameraAt().z, 11.5f + 1e-4f);

    // Over a panel the wheel is the panel's: the board keeps its zoom.
    const float zoom = cam->GetComponent<CameraZoom>()->target;
    Button* shop = PlayerHand::FindButton("btn_shop_open");
    ASSERT_NE(shop, nullptr);
    const Rect r = shop->GetComponent<RectTransform>()->GetScreenRect();
    Input::SetMousePosition(Vector2(r.x + r.width / 2, r.y + r.height / 2));
    Input::AddMouseScroll(-5);
    Step();
    Input::NewFrame();
    EXPECT_FLOAT_EQ(cam->GetComponent<CameraZoom>()->target, zoom);
}

TEST_F(FloorInputTest, ADragIsNoTap) {
    Boot(3);
    Select(NodeDef::RockTower);
    DragBy(Vector2(30, 0));
    EXPECT_EQ(Mode(), ClickFloorBehavior::AddItem);
    EXPECT_EQ(Cards(NodeDef::RockTower), 5);
    EXPECT_EQ(counts().GetRockCount(), 8);

    // A second finger's tap while the first one drags is ignored.
    const Vector2 from = *PlayerHand::CellPoint(9, 9), tap = *PlayerHand::CellPoint(8, 8);
    EventSystem::PointerDown(0, from);
    Step();
    EventSystem::PointerMove(0, from + Vector2(0, 40));
    Step();
    EventSystem::PointerDown(1, tap);
    Step();
    EventSystem::PointerUp(1, tap);
    Step();
    EventSystem::PointerUp(0, from + Vector2(0, 40));
    Step();
    EXPECT_EQ(cell(8, 8).value, NodeDef::Empty);
    EXPECT_EQ(Cards(NodeDef::RockTower), 5);
}

// A removed tower still counting down (a wreck) is gone for every purpose: a hammer, the star
// merge's tower and its material all refuse it with a prompt, and nothing is charged.
TEST_F(FloorInputTest, AWreckTakesNoHammerNoStarAndServesAsNoMaterial) {
    Boot(3);
    Build(NodeDef::CrossbowTower1, {{8, 9}, {10, 12}});
    MaxLevel(8, 9);
    MaxLevel(10, 12);
    ChrP1* wreck = TowerAt(8, 9);
    wreck->Death(true, false);
    ASSERT_TRUE(wreck->is_death);
    wallet().AddCoin(10000);
    struct Case {
        const char* what;
        std::function<void()> act;  // ends with the tap on the wreck
    };
    const Case cases[] = {
        {"a hammer", [this] { Select(NodeDef::Hammer1); TapCell(8, 9); }},
        {"the tower to raise", [this] { Press("btn_upgrade_star"); TapCell(8, 9); }},
        {"material", [this] { Press("btn_upgrade_star"); TapCell(10, 12); TapCell(8, 9); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int coins = wallet().GetCoin();
        c.act();
        ASSERT_TRUE(PromptShown());
        EXPECT_EQ(PromptText(), Text("wreck_tip"));
        ClosePrompt();
        EXPECT_EQ(wallet().GetCoin(), coins);
        EXPECT_EQ(wreck->update_core_current, UpdateCore::None);
        EXPECT_EQ(Mode(), ClickFloorBehavior::SelectItem);
        EXPECT_FALSE(CardComposeManager::Instance->is_show);
        EXPECT_FALSE(UpgradeMessageBox::Instance->IsShown());
        EXPECT_EQ(TowerAt(8, 9), wreck);
    }
}

}  // namespace
}  // namespace td
