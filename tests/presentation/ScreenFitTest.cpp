// Fitting the picture to the screen: the UI matches the width on screens narrower than the
// design shape and the height otherwise; the camera can hold the design aspect.
#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/World.h"
#include "engine/ui/CanvasScaler.h"
#include "presentation/CameraAdapter.h"
#include "presentation/UICameraAdjustor.h"

#include <gtest/gtest.h>

namespace td {
namespace {

class ScreenFitTest : public ::testing::Test {
protected:
    void TearDown() override { Screen::SetSize(1136, 640); }
    World world;
};

TEST_F(ScreenFitTest, NarrowScreensMatchTheWidthWideOnesTheHeight) {
    struct Case {
        int w, h;
        float adjustor, match;
    };
    const Case cases[] = {
        {1024, 768, 1.775f / (1024.0f / 768.0f), 0},  // 4:3, about 1.331
        {1280, 640, 0, 1},                              // 2:1
        {1136, 640, 0, 1},                              // the design shape itself
        {1920, 1080, 0, 1},                             // 16:9 is a little wider than 1.775
        {1440, 900, 1.775f / 1.6f, 0},                  // 16:10
        {640, 1136, 1.775f / (640.0f / 1136.0f), 0},    // upright
    };
    for (const Case& c : cases) {
        Screen::SetSize(c.w, c.h);
        GameObject* canvas = world.CreateObject("Canvas");
        auto* scaler = canvas->AddComponent<CanvasScaler>();
        scaler->match_width_or_height = 0.5f;
        auto* fit = canvas->AddComponent<UICameraAdjustor>();
        EXPECT_FLOAT_EQ(fit->device_width, float(c.w));
        EXPECT_FLOAT_EQ(fit->device_height, float(c.h));
        EXPECT_NEAR(fit->adjustor, c.adjustor, 1e-5f) << c.w << " x " << c.h;
        EXPECT_FLOAT_EQ(scaler->match_width_or_height, c.match) << c.w << " x " << c.h;
    }
    Screen::SetSize(1024, 768);
    EXPECT_NEAR(world.CreateObject("c")->AddComponent<UICameraAdjustor>()->adjustor, 1.331f, 1e-3f);
}

TEST_F(ScreenFitTest, ResizedWindowIsFittedAgain) {
    Screen::SetSize(1280, 640);
    GameObject* canvas = world.CreateObject("Canvas");
    auto* fit = canvas->AddComponent<UICameraAdjustor>();
    auto* scaler = canvas->AddComponent<CanvasScaler>();  // added after: fitted on the first frame
    world.Step(1 / 60.0f);
    EXPECT_FLOAT_EQ(scaler->match_width_or_height, 1);

    Screen::SetSize(1024, 768);
    world.Step(1 / 60.0f);
    EXPECT_FLOAT_EQ(scaler->match_width_or_height, 0);
    EXPECT_NEAR(fit->adjustor, 1.331f, 1e-3f);
    Screen::SetSize(1280, 640);
    world.Step(1 / 60.0f);
    EXPECT_FLOAT_EQ(fit->adjustor, 0);
    EXPECT_FLOAT_EQ(scaler->match_width_or_height, 1);
}

TEST_F(ScreenFitTest, CameraAdapterHoldsTheDesignAspectOnAnyScreen) {
    Screen::SetSize(1024, 768);
    GameObject* obj = world.CreateObject("Main Camera");
    auto* cam = obj->AddComponent<Camera>();
    obj->AddComponent<CameraAdapter>();
    EXPECT_NEAR(cam->aspect(), 1024.0f / 768.0f, 1e-5f);
    world.Step(1 / 60.0f);
    EXPECT_FLOAT_EQ(cam->aspect(), 1.775f);
    // The whole design width still spans the screen: a point at the right edge of the view
    // lands on the screen's right edge.
    const Vector3 edge = cam->ScreenToWorldPoint({1024, 384, 10});
    EXPECT_NEAR(cam->WorldToScreenPoint(edge).x, 1024, 0.01f);
    EXPECT_NEAR(edge.x / 10, 1.775f * std::tan(Mathf::Deg2Rad * 30), 1e-4f);
}

}  // namespace
}  // namespace td
