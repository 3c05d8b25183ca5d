// The board camera's zoom: the wheel, + / - and a pinch move it between the whole field and
// the close view and no further, and the view eases there whether the game runs or is paused.
// (With no board here there is no ground under the pointer to hold, so the camera stays put;
// the floor's tests hold the wheel's zoom toward the pointer.)
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "presentation/CameraFit.h"
#include "presentation/CameraZoom.h"

#include <gtest/gtest.h>

#include <cmath>

namespace td {
namespace {

class CameraZoomTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::ResetAll();
        GameObject* obj = world.CreateObject("Main Camera");
        obj->tag = "MainCamera";
        camera = obj->AddComponent<Camera>();
        camera->field_of_view = 55;
        obj->AddComponent<CameraFit>();
        zoom = obj->AddComponent<CameraZoom>();
        obj->transform()->SetPosition(Vector3(5, 19.5f, 1));
        Frame();
    }
    void TearDown() override { Input::ResetAll(); }
    // One frame of input, then settle the easing.
    void Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            world.Step(1.0f / 60);
            Input::NewFrame();
        }
    }
    void Settle() { Frame(120); }
    static float HalfTan(float fov) { return std::tan(fov * 0.5f * Mathf::Deg2Rad); }

    World world;
    Camera* camera = nullptr;
    CameraZoom* zoom = nullptr;
};

TEST_F(CameraZoomTest, WheelAndKeysStepBetweenTheWholeFieldAndTheCloseViewOnly) {
    EXPECT_FLOAT_EQ(camera->field_of_view, 55);
    struct Case {
        const char* what;
        float wheel;
        Key key;
        float target;
    };
    const Case cases[] = {
        {"one notch in", 1, Key::None, CameraZoom::kWheelStep},
        {"plus", 0, Key::Plus, CameraZoom::kWheelStep + CameraZoom::kKeyStep},
        {"equals (the unshifted plus)", 0, Key::Equals, CameraZoom::kWheelStep + 2 * CameraZoom::kKeyStep},
        {"far past the close view", 20, Key::None, 1},
        {"minus", 0, Key::Minus, 1 - CameraZoom::kKeyStep},
        {"far past the whole field", -50, Key::None, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.wheel != 0) Input::AddMouseScroll(c.wheel);
        if (c.key != Key::None) Input::SetKey(c.key, true);
        Frame();
        if (c.key != Key::None) Input::SetKey(c.key, false);
        EXPECT_NEAR(zoom->target, c.target, 1e-5f);
        Settle();
        EXPECT_NEAR(camera->field_of_view, zoom->FovAt(c.target), 1e-3f);
    }
    EXPECT_NEAR(zoom->FovAt(0), 55, 1e-3f);
    EXPECT_NEAR(zoom->FovAt(1), zoom->close_fov, 1e-3f);
    EXPECT_EQ(camera->transform()->position(), Vector3(5, 19.5f, 1));
}

TEST_F(CameraZoomTest, SpreadingTheFingersBringsThePictureThatMuchCloserAtOnce) {
    // The close view shows the field this many times larger than the whole one.
    const float range = HalfTan(55) / HalfTan(zoom->close_fov);
    Input::AddPinch(std::sqrt(range));
    Frame();
    EXPECT_NEAR(HalfTan(camera->field_of_view), HalfTan(55) / std::sqrt(range), 1e-4f);
    Input::AddPinch(range * 4);  // further than the close view goes
    Frame();
    EXPECT_FLOAT_EQ(zoom->target, 1);
    Input::AddPinch(1 / (range * 4));
    Frame();
    EXPECT_FLOAT_EQ(zoom->target, 0);
}

TEST_F(CameraZoomTest, TheViewEasesInWhilePaused) {
    Time::SetTimeScale(0);
    Input::AddMouseScroll(5);
    Frame();
    Settle();
    Time::SetTimeScale(1);
    EXPECT_NEAR(camera->field_of_view, zoom->close_fov, 1e-3f);
}

}  // namespace
}  // namespace td
