// Rectangle layout: anchors, offsets, nesting, scales, and the canvas scaler.
#include "UiFixture.h"

#include <gtest/gtest.h>

using namespace td;
using td::testing::UiFixture;

namespace {

// x and y are the lower-left corner. The tolerance absorbs float rounding from anchors and scales.
void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

// Takes the canvas from the base fixture, which is 1136 x 640 units unless a test changes the
// screen.
class RectTransformTest : public UiFixture {};

TEST_F(RectTransformTest, AnchorsAndOffsetsPlaceCornersInTheParent) {
    struct Case {
        const char* what;
        Vector2 anchor_min, anchor_max, offset_min, offset_max;
        Rect expected;  // on the 1136 x 640 canvas
    };
    // Each corner is its anchor times the parent size plus its offset. With margins, the lower
    // corner is (10, 20) and the upper one (1136 - 30, 640 - 40) = (1106, 600), which gives 1096 x
    // 580.
    const Case cases[] = {
        {"full stretch", {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0, 1136, 640}},
        {"stretch with margins", {0, 0}, {1, 1}, {10, 20}, {-30, -40}, {10, 20, 1096, 580}},
        {"top-right corner box", {1, 1}, {1, 1}, {-100, -50}, {0, 0}, {1036, 590, 100, 50}},
        {"centred box", {0.5f, 0.5f}, {0.5f, 0.5f}, {-50, -25}, {50, 25}, {518, 295, 100, 50}},
        {"bottom bar", {0, 0}, {1, 0}, {0, 0}, {0, 80}, {0, 0, 1136, 80}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* rt = world.CreateObject(c.what, root())->AddComponent<RectTransform>();
        rt->anchor_min = c.anchor_min;
        rt->anchor_max = c.anchor_max;
        rt->SetOffsets(c.offset_min, c.offset_max);
        ExpectRect(rt->GetCanvasRect(), c.expected.x, c.expected.y, c.expected.width, c.expected.height);
        // Reads the offsets back, because they have to survive being set whatever the anchors are.
        EXPECT_NEAR(rt->offsetMin().x, c.offset_min.x, 1e-4f);
        EXPECT_NEAR(rt->offsetMax().y, c.offset_max.y, 1e-4f);
    }
}

TEST_F(RectTransformTest, SettingOneOffsetKeepsTheOtherCorner) {
    auto* rt = world.CreateObject("box", root())->AddComponent<RectTransform>();
    // An off-centre pivot makes the check stricter: changing one corner alters the size, and the
    // position has to be corrected by a pivot share that differs per axis.
    rt->pivot = {0.25f, 0.75f};
    rt->SetOffsets({-40, -10}, {60, 30});
    rt->SetOffsetMin({-100, -20});
    EXPECT_EQ(rt->offsetMax(), Vector2(60, 30));
    rt->SetOffsetMax({0, 0});
    EXPECT_EQ(rt->offsetMin(), Vector2(-100, -20));
    // The size delta is the upper offset minus the lower one: (0 + 100, 0 + 20).
    EXPECT_EQ(rt->size_delta, Vector2(100, 20));
}

// A full-stretch dialog is on screen at offsets (0, 0) and entirely off it at (-1136, 0),
// on the reference screen and on a 4:3 screen whose canvas matches the width.
TEST_F(RectTransformTest, DialogIsOnScreenAtZeroOffsetsAndOffAtMinus1136) {
    struct Case {
        int w, h;
        float match;
    };
    // The scale turns -1136 units into exactly one screen width: at 1024 x 768 it is 1024 / 1136,
    // which gives -1024 pixels, and at 2272 x 1280 it is 2, which gives -2272.
    for (Case c : {Case{1136, 640, 1}, Case{1024, 768, 0}, Case{2272, 1280, 1}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Screen::SetSize(c.w, c.h);
        // The fixture's canvas is reused between cases, so its match value is set anew each time.
        canvas->GetComponent<CanvasScaler>()->match_width_or_height = c.match;
        auto* dialog = world.CreateObject("dialog", root())->AddComponent<RectTransform>();
        dialog->Stretch();
        Rect screen{0, 0, float(c.w), float(c.h)};

        dialog->SetOffsets({0, 0}, {0, 0});
        ExpectRect(dialog->GetScreenRect(), 0, 0, float(c.w), float(c.h));

        // Both corners move by the same amount, so the dialog shifts without changing its width,
        // as the last check confirms.
        dialog->SetOffsets({-1136, 0}, {-1136, 0});
        Rect off = dialog->GetScreenRect();
        // The right edge has to reach the left screen border, or a strip of the hidden dialog
        // would remain visible.
        EXPECT_LE(off.xMax(), screen.x + 1e-3f);
        EXPECT_NEAR(off.width, float(c.w), 1e-2f);
    }
}

TEST_F(RectTransformTest, NestedRectsFollowParentPlacementScaleAndLocalPosition) {
    RectTransform* panel = MakeRect("panel", root(), {100, 100}, {400, 200});
    auto* child = world.CreateObject("child", panel->transform())->AddComponent<RectTransform>();
    child->anchor_min = {0.5f, 0};
    child->anchor_max = {1, 1};
    child->SetOffsets({10, 10}, {-10, -10});
    // The anchors take the right half of the panel, x from 300 to 500 and y from 100 to 300.
    // Insets of 10 leave 180 x 180 starting at (310, 110).
    ExpectRect(child->GetCanvasRect(), 100 + 200 + 10, 110, 180, 180);

    // Local scale scales about the pivot (here the panel's lower-left corner).
    panel->transform()->SetLocalScale({0.5f, 0.5f, 1});
    ExpectRect(panel->GetCanvasRect(), 100, 100, 200, 100);
    // Offsets inside the panel shrink along with it: the child sat 210 right and 10 up from the
    // panel's corner, and now sits at 105 and 5. Its size halves to 90.
    ExpectRect(child->GetCanvasRect(), 100 + 105, 105, 90, 90);

    // The Transform's local position moves a rect on top of its anchoring.
    panel->transform()->SetLocalScale({1, 1, 1});
    panel->transform()->SetLocalPosition({7, -3, 0});
    ExpectRect(panel->GetCanvasRect(), 107, 97, 400, 200);

    // An object without a RectTransform fills its parent.
    GameObject* plain = world.CreateObject("plain", panel->transform());
    auto* inner = world.CreateObject("inner", plain->transform())->AddComponent<RectTransform>();
    inner->Stretch();
    // The stretched inner rectangle equals the moved panel, so the plain object in between passes
    // on both size and position.
    ExpectRect(inner->GetCanvasRect(), 107, 97, 400, 200);
}

TEST_F(RectTransformTest, ScreenPointToLocalInvertsTheLayout) {
    Screen::SetSize(2272, 1280);  // scale 2
    RectTransform* box = MakeRect("box", root(), {100, 50}, {200, 100});
    Rect s = box->GetScreenRect();
    ExpectRect(s, 200, 100, 400, 200);
    // The point is (600, 150) on screen. Less the box's corner at (200, 100) and divided by the
    // scale of 2 it becomes (200, 25), in canvas units from the lower-left pivot.
    Vector2 local = box->ScreenPointToLocal({s.xMax(), s.y + 50});
    EXPECT_NEAR(local.x, 200, 1e-3f);
    EXPECT_NEAR(local.y, 25, 1e-3f);
}

TEST(CanvasScalerTest, ScaleFollowsTheMatchedSideOfTheReference) {
    struct Case {
        int w, h;
        float match;
        float scale;
        Vector2 canvas;  // canvas size in units
    };
    // With match 0.5 the width ratio is 2 and the height ratio 0.5. Their logarithms cancel,
    // giving a scale of 1, where a plain average would give 1.25. At 0 x 0 the scale has to fall
    // back to 1 instead of a zero or invalid number.
    const Case cases[] = {
        {1136, 640, 0, 1.0f, {1136, 640}},
        {1136, 640, 1, 1.0f, {1136, 640}},
        {1024, 768, 0, 1024.0f / 1136.0f, {1136, 852}},  // 4:3 matches the width
        {1280, 640, 1, 1.0f, {1280, 640}},                 // 2:1 matches the height
        {2272, 320, 0.5f, 1.0f, {2272, 320}},              // log-space half-way
        {0, 0, 0, 1.0f, {0, 0}},                           // no screen yet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " match " + std::to_string(c.match));
        // A fresh world for each case, so a canvas from an earlier round cannot influence the
        // next.
        World world;
        Screen::SetSize(c.w, c.h);
        GameObject* go = world.CreateObject("Canvas");
        auto* canvas = go->AddComponent<Canvas>();
        auto* scaler = go->AddComponent<CanvasScaler>();
        scaler->match_width_or_height = c.match;
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
        // Canvas size is the screen size divided by the scale: 768 / (1024 / 1136) = 852 units.
        EXPECT_NEAR(canvas->size().x, c.canvas.x, 0.5f);
        EXPECT_NEAR(canvas->size().y, c.canvas.y, 0.5f);
    }
    // The screen size is static and outlives this test, so the reference size is put back for
    // those that run later.
    Screen::SetSize(1136, 640);
}

TEST(CanvasScalerTest, ConstantPixelSizeUsesItsFactor) {
    CanvasScaler s;
    s.ui_scale_mode = CanvasScaler::ScaleMode::ConstantPixelSize;
    s.scale_factor = 1.5f;
    // The 800 x 600 screen plays no part in this mode. The scaler is asked directly, without a
    // world or canvas.
    EXPECT_FLOAT_EQ(s.ScaleFactor(800, 600), 1.5f);
}

TEST_F(RectTransformTest, WorldSpaceCanvasCornersLieOnItsPlane) {
    GameObject* go = world.CreateObject("bar canvas");
    auto* rt = go->AddComponent<RectTransform>();
    rt->size_delta = {100, 20};
    auto* c = go->AddComponent<Canvas>();
    c->render_mode = RenderMode::WorldSpace;
    go->transform()->SetPosition({3, 2, 1});
    // Turns canvas units into world units: 100 x 20 becomes 1 x 0.2.
    go->transform()->SetLocalScale({0.01f, 0.01f, 0.01f});
    RectTransform* fill = MakeRect("fill", go->transform(), {0, 0}, {50, 20});
    Vector3 corners[4];
    // Corner 0 is the lower left and corner 2 the upper right, as the checks below read them.
    fill->GetWorldCorners(corners);
    EXPECT_NEAR(corners[0].x, 3 - 0.5f, 1e-4f);  // canvas centred on its pivot
    EXPECT_NEAR(corners[0].y, 2 - 0.1f, 1e-4f);
    // The fill is 50 of the canvas's 100 units wide, so its right edge falls on the canvas centre
    // at x = 3, and its top is 2 + 0.1.
    EXPECT_NEAR(corners[2].x, 3, 1e-4f);
    EXPECT_NEAR(corners[2].y, 2.1f, 1e-4f);
    EXPECT_NEAR(corners[2].z, 1, 1e-4f);
}

}  // namespace
