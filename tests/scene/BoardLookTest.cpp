// What the player sees of the board: where the camera starts and what it takes in, the level on
// a tower's badge and the countdown over a wreck.
#include "GameFixture.h"

#include "characters/towers/ChrP1.h"
#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "presentation/ProgressBar.h"
#include "models/ArtTextures.h"

namespace td {
namespace {

// The badge is read back from the renderers' materials, not from the tower's level or star, so a
// value that changed without the badge being repainted makes a case fail.
class BoardLookTest : public GameFixture {
protected:
    // The screen size is static and outlives a test; the camera case ends at 1280x640, so it is
    // put back before the next test boots.
    void TearDown() override {
        Screen::SetSize(1136, 640);
        GameFixture::TearDown();
    }

    // The first tower (not a rock) of the booted level's presets.
    ChrP1* FirstTower() {
        for (ChrP1* t : board().GetChrP1s())
            if (t->detail_def != NodeDef::RockTower) return t;
        return nullptr;
    }

    // Null when the panel, its "text" child or the renderer is missing, so a tower without a badge
    // fails the comparison instead of crashing the test.
    static TexturePtr BadgeDigits(ChrP1& tower) {
        Transform* text = tower.level_panel ? tower.level_panel->transform()->Find("text") : nullptr;
        auto* r = text ? text->gameObject()->GetComponent<MeshRenderer>() : nullptr;
        return r ? r->sharedMaterial()->mainTexture() : nullptr;
    }
    static Color PlateColor(ChrP1& tower) {
        auto* r = tower.level_panel ? tower.level_panel->GetComponent<MeshRenderer>() : nullptr;
        return r ? r->sharedMaterial()->GetColor("_Color") : Color::Black();
    }
};

TEST_F(BoardLookTest, CameraStartsInsideTheDragRectangleWithTheFieldInViewAtEverySize) {
    struct Size {
        int w, h;
    };
    // Width to height is about 1.78, 1.33 and 2. The size is set before Boot, so each scene starts
    // its camera with that size already in force.
    for (Size s : {Size{1136, 640}, Size{1024, 768}, Size{1280, 640}}) {
        Screen::SetSize(s.w, s.h);
        Boot(1);
        Step(2);
        Camera* cam = Camera::main();
        ASSERT_NE(cam, nullptr);
        const Vector3 at = cam->transform()->position();
        // The rectangle lies on the ground plane: its y and height are world z. That is why at.z
        // is held against r.y below.
        const Rect r = state().camera_rect;
        EXPECT_GT(at.x, r.x) << s.w << "x" << s.h;
        EXPECT_LT(at.x, r.x + r.width) << s.w << "x" << s.h;
        EXPECT_GT(at.z, r.y) << s.w << "x" << s.h;
        EXPECT_LT(at.z, r.y + r.height) << s.w << "x" << s.h;
        // The field's corners, the end cell's roof and the three entrances (world = cell - (4, 0, 0)).
        const Vector3 marks[] = {{-2.5f, 0, 1.5f}, {12.5f, 0, 1.5f}, {-2.5f, 0, 16.5f}, {12.5f, 0, 16.5f},
                                 {10, 1.2f, 3},    {1, 0.5f, 18},    {-4, 0.5f, 7},     {14, 0.5f, 11}};
        // By that offset the roof mark (10, 1.2, 3) is cell (14, 3), and the entrance marks are
        // cells (5, 18), (0, 7) and (18, 11).
        for (Vector3 m : marks) {
            const Vector3 v = cam->ScreenToViewportPoint(cam->WorldToScreenPoint(m));
            // A point behind the camera can still project into the 0 to 1 range, so depth is
            // checked as well as position.
            EXPECT_GT(v.z, 0) << s.w << "x" << s.h;
            EXPECT_TRUE(v.x > 0.02f && v.x < 0.98f && v.y > 0.02f && v.y < 0.98f)
                << s.w << "x" << s.h << " (" << m.x << ", " << m.y << ", " << m.z << ") at " << v.x << ", " << v.y;
        }
    }
}

TEST_F(BoardLookTest, BadgeShowsTheLevelAndTheGradeColourAtTen) {
    Boot(1);
    ChrP1* tower = FirstTower();
    ASSERT_NE(tower, nullptr);
    Step(2);
    EXPECT_EQ(BadgeDigits(*tower), ArtTextures::Digits(1));
    EXPECT_EQ(PlateColor(*tower), board().default_level_color);
    tower->LevelUp();
    tower->LevelUp();
    Step(1);
    EXPECT_EQ(BadgeDigits(*tower), ArtTextures::Digits(3));
    tower->SetLevel(10);
    tower->ShowLevel();
    Step(1);
    EXPECT_EQ(BadgeDigits(*tower), ArtTextures::Digits(10));
    // Star values count from 1 and the colour list from 0: star 1 reads entry 0.
    EXPECT_EQ(PlateColor(*tower), board().stars_color[static_cast<size_t>(tower->star) - 1]);
}

TEST_F(BoardLookTest, WreckBarFillsOverTheCountdownThenTheCellIsFree) {
    Boot(1);
    ChrP1* tower = FirstTower();
    ASSERT_NE(tower, nullptr);
    // Copied now, because the cell is looked up again after the wreck's time is over, when the
    // tower may no longer be there to ask.
    const BoardCell at = tower->point;
    Step(2);
    tower->Death(true, false);
    ASSERT_TRUE(tower->delete_bar);
    ASSERT_TRUE(tower->delete_bar->image);
    EXPECT_TRUE(tower->delete_panel->activeInHierarchy());
    EXPECT_FALSE(tower->level_panel->activeSelf());
    EXPECT_NE(tower->transform()->Find("wreck_smoke"), nullptr);  // the broken look
    // Half full after 30 seconds means a countdown of 60; the tolerance of 0.02 is 1.2 seconds of
    // it. The cell must still be taken at this point.
    StepSeconds(30);
    EXPECT_NEAR(tower->delete_bar->image->fill_amount, 0.5f, 0.02f);
    EXPECT_NE(cell(at.x, at.y).value, NodeDef::Empty);
    // 61 seconds in all, one past the end of the countdown.
    StepSeconds(31);
    EXPECT_EQ(cell(at.x, at.y).value, NodeDef::Empty);
}

}  // namespace
}  // namespace td
