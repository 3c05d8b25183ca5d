// Camera projection in the left-handed world, screen <-> world mappings, and which camera is main.
#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/World.h"

#include <gtest/gtest.h>

using namespace td;

namespace {

// Checks the camera's mapping between world and screen, its pixel rectangle, and how cameras are
// chosen, ordered and filtered by layer. Each test places cameras in the fixture's world through
// one helper, on a screen of fixed size, so expected pixels can be worked out by hand. Screen
// points carry depth along the view in z, which lets the inverse mapping recover a full world
// point. The later tests turn from projection to the set of cameras in the world and their masks.
class CameraTest : public ::testing::Test {
protected:
    // The size is static state, so it is set before each test rather than left to whatever ran
    // earlier. It puts the screen centre at (568, 320).
    void SetUp() override { Screen::SetSize(1136, 640); }
    Camera* MakeCamera(Vector3 position, Vector3 target, const char* tag = "") {
        GameObject* obj = world.CreateObject("cam");
        obj->tag = tag;
        obj->transform()->SetPosition(position);
        // The position has to be set first, because the direction to the target depends on it.
        obj->transform()->LookAt(target);
        return obj->AddComponent<Camera>();
    }
    // GoogleTest builds a new fixture for each test, so no camera from an earlier test can turn up
    // in Camera::main or allCameras.
    World world;
};

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

TEST_F(CameraTest, LookingDownAtTheBoardPlusXIsOnTheRightAndFarIsUp) {
    Camera* cam = MakeCamera({0, 10, -10}, {0, 0, 0});
    Vector3 centre = cam->WorldToScreenPoint({0, 0, 0});
    // The target lies on the view axis, so it lands at the screen centre with its distance as
    // depth: sqrt(10 * 10 + 10 * 10), about 14.14.
    ExpectNear(centre, {568, 320, std::sqrt(200.0f)});
    EXPECT_GT(cam->WorldToScreenPoint({1, 0, 0}).x, 568 + 10);
    EXPECT_LT(cam->WorldToScreenPoint({-1, 0, 0}).x, 568 - 10);
    EXPECT_GT(cam->WorldToScreenPoint({0, 0, 2}).y, 320 + 10);  // farther away: higher up
    EXPECT_GT(cam->WorldToScreenPoint({0, 1, 0}).y, 320 + 10);
    EXPECT_LT(cam->WorldToScreenPoint({0, 0, 5}).z, cam->WorldToScreenPoint({0, 0, 6}).z);
}

TEST_F(CameraTest, ScreenPointsGoBackToTheWorldPointsTheyCameFrom) {
    for (bool ortho : {false, true}) {
        Camera* cam = MakeCamera({2, 7, -6}, {1, 0, 3});
        cam->orthographic = ortho;
        cam->field_of_view = 45;
        cam->orthographic_size = 6;
        for (Vector3 p : {Vector3(0, 0, 0), Vector3(3, 1, 4), Vector3(-2, 0.5f, 8), Vector3(5, 0, -1)}) {
            SCOPED_TRACE(ortho ? "orthographic" : "perspective");
            // The depth in z must be passed back along with x and y, since a pixel alone matches a
            // whole line of world points.
            ExpectNear(cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p)), p);
        }
    }
}

TEST_F(CameraTest, ARayThroughAScreenPointMeetsTheFloorAtTheWorldPointShownThere) {
    Camera* cam = MakeCamera({0, 10, -10}, {0, 0, 0});
    Plane floor(Vec3::up, Vec3::zero);
    for (Vector3 p : {Vector3(0, 0, 0), Vector3(4, 0, 3), Vector3(-6, 0, 9), Vector3(2, 0, -4)}) {
        Vector3 s = cam->WorldToScreenPoint(p);
        Ray ray = cam->ScreenPointToRay({s.x, s.y});
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        float d = 0;
        // Raycast writes the distance along the ray into d. The direction has unit length, so
        // GetPoint(d) lands on the floor.
        ASSERT_TRUE(floor.Raycast(ray, d));
        ExpectNear(ray.GetPoint(d), p, 2e-3f);
    }
    // The ray starts on the near plane, in front of the camera.
    Ray r = cam->ScreenPointToRay({568, 320});
    // The origin is exactly the near distance from the camera only for the centre pixel. Towards
    // the edges the near plane is farther from the eye in perspective.
    EXPECT_NEAR(Vec3::Distance(r.origin, cam->transform()->position()), cam->near_clip_plane, 1e-4f);
}

TEST_F(CameraTest, OrthographicSizeIsHalfTheVisibleHeight) {
    Camera* cam = MakeCamera({0, 0, -10}, {0, 0, 0});
    cam->orthographic = true;
    cam->orthographic_size = 4;
    EXPECT_NEAR(cam->WorldToScreenPoint({0, 4, 0}).y, 640, 1e-3f);
    // Half the visible width is the half height times the aspect: 4 * 1136 / 640 = 7.1 units,
    // which reaches the right edge.
    EXPECT_NEAR(cam->WorldToScreenPoint({4 * 1136.0f / 640.0f, 0, 0}).x, 1136, 1e-2f);
    // Depth does not shrink anything.
    EXPECT_NEAR(cam->WorldToScreenPoint({1, 1, 50}).x, cam->WorldToScreenPoint({1, 1, 0}).x, 1e-3f);
}

TEST_F(CameraTest, ViewportRectAndTargetTextureSetThePixelRectangle) {
    Camera* cam = MakeCamera({0, 0, -10}, {0, 0, 0});
    cam->rect = {0.5f, 0.5f, 0.5f, 0.5f};
    EXPECT_FLOAT_EQ(cam->pixelWidth(), 568);
    EXPECT_FLOAT_EQ(cam->pixelHeight(), 320);
    EXPECT_FLOAT_EQ(cam->aspect(), 568.0f / 320.0f);
    Vector3 c = cam->WorldToScreenPoint({0, 0, 0});
    // The rectangle is in fractions of the screen, so it starts at (568, 320). Screen points
    // include that offset, which puts the view's centre at (852, 480).
    EXPECT_NEAR(c.x, 568 + 284, 1e-3f);
    EXPECT_NEAR(c.y, 320 + 160, 1e-3f);

    auto target = std::make_shared<Texture2D>(256, 128, "preview");
    target->render_target = true;
    cam->target_texture = target;
    // With the full rectangle restored, the sizes below come from the 256 by 128 texture alone and
    // no longer from the screen.
    cam->rect = {0, 0, 1, 1};
    EXPECT_FLOAT_EQ(cam->pixelWidth(), 256);
    EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
    ExpectNear(cam->WorldToScreenPoint({0, 0, 0}), {128, 64, 10});
}

TEST_F(CameraTest, MainIsTheTaggedActiveCameraElseTheFirst) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = MakeCamera({0, 0, -10}, {0, 0, 0});
    EXPECT_EQ(Camera::main(), first);
    Camera* tagged = MakeCamera({0, 5, -10}, {0, 0, 0}, "MainCamera");
    EXPECT_EQ(Camera::main(), tagged);
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), first);
    // Enabling the component again leaves the inactive object as the sole reason for the next
    // fallback.
    tagged->SetEnabled(true);
    tagged->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), first);
}

TEST_F(CameraTest, CamerasDrawInDepthOrder) {
    Camera* a = MakeCamera({0, 0, -10}, {0, 0, 0});
    Camera* b = MakeCamera({0, 0, -10}, {0, 0, 0});
    Camera* c = MakeCamera({0, 0, -10}, {0, 0, 0});
    a->depth = 1;
    b->depth = -1;
    c->depth = 1;
    // Lower depth comes first. The cameras a and c tie at 1 and keep the order in which they were
    // created.
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{b, a, c}));
}

TEST_F(CameraTest, CullingMaskSelectsLayers) {
    Camera* cam = MakeCamera({0, 0, -10}, {0, 0, 0});
    EXPECT_TRUE(cam->SeesLayer(0));
    EXPECT_TRUE(cam->SeesLayer(20));
    cam->culling_mask = (1 << 3) | (1 << 9);
    EXPECT_FALSE(cam->SeesLayer(0));
    EXPECT_TRUE(cam->SeesLayer(9));
    // Layers outside the mask's bits count as unseen. Shifting a 32-bit int by -1 or 40 is
    // undefined in C++, so they cannot simply go through the shift.
    EXPECT_FALSE(cam->SeesLayer(-1));
    EXPECT_FALSE(cam->SeesLayer(40));
}
