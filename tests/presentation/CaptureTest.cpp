// Screenshots from game code: the W key reads the drawn screen at the end of its frame and
// writes it a frame later; the photo button draws its camera and keeps the part asked for.
// A stand-in for the platform's capture service records what is asked of it.
#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/ScreenCapture.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "presentation/ScreenTexture2DReadPixels.h"
#include "presentation/TakePhoto.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace td {
namespace {

// Pixel (x, y) of every picture it makes holds (x, y, 7).
class FakeCapture : public ScreenCapture::Service {
public:
    bool drawn = false;  // set by the frame's render step
    // Records each service call in order, so a test can check both that a call came and when. A
    // write also adds one entry to paths and one to sizes, so the same index in those two
    // describes the same picture.
    std::vector<std::string> log;
    std::vector<std::string> paths;
    std::vector<glm::ivec2> sizes;
    Camera* camera = nullptr;

    bool ReadScreen(int x, int y, Texture2D& out) override {
        // The flag is false until the render step of the frame has run, so the logged words tell
        // on which side of drawing the read fell.
        log.push_back(drawn ? "read after drawing" : "read before drawing");
        Paint(out, x, y);
        return true;
    }
    bool RenderCamera(Camera& cam, Texture2D& out) override {
        camera = &cam;
        log.push_back("camera");
        Paint(out, 0, 0);
        return true;
    }
    bool WritePng(const std::string& path, const Texture2D& image) override {
        log.push_back("write");
        paths.push_back(path);
        sizes.push_back({image.width(), image.height()});
        last = image;
        return true;
    }
    Texture2D last{1, 1};

private:
    // Fills the size the caller already gave the texture and writes each pixel's source position
    // into its colour. With x0 = 2, the pixel at x = 1 gets red 3/255, so a shifted or wrongly
    // cropped copy shows up in the values.
    static void Paint(Texture2D& out, int x0, int y0) {
        for (int y = 0; y < out.height(); ++y)
            for (int x = 0; x < out.width(); ++x) out.SetPixel(x, y, Color((x + x0) / 255.0f, (y + y0) / 255.0f, 7 / 255.0f));
    }
};

class CaptureTest : public ::testing::Test {
protected:
    // Screen size, capture service, input and log are shared by the whole program. Clearing the
    // log matters because one test counts its lines, and the small screen gives the 64 x 40 size
    // the tests expect.
    void SetUp() override {
        Screen::SetSize(64, 40);
        ScreenCapture::SetService(&fake);
        Input::ResetAll();
        Input::NewFrame();
        Log::SetQuiet(true);
        Log::Clear();
    }
    // The service pointer must be cleared here, since the fake it points to is destroyed with the
    // fixture right after.
    void TearDown() override {
        ScreenCapture::SetService(nullptr);
        Screen::SetSize(1136, 640);
        Input::ResetAll();
        Log::SetQuiet(false);
    }
    // Key changes made before this call are seen by its step, because the input frame is closed
    // only afterwards.
    void Frame() {
        fake.drawn = false;
        // The callback is the render step. Code that runs earlier in the same step still finds
        // drawn false.
        world.Step(1 / 60.0f, [this] { fake.drawn = true; });
        Input::NewFrame();
    }
    bool Logged(const std::string& line) const {
        const auto& lines = Log::Recent();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    // Declared before the world, so it is destroyed after it and outlives the components that may
    // call it.
    FakeCapture fake;
    World world;
};

TEST_F(CaptureTest, KeyWSavesTheDrawnScreenOneFrameLater) {
    world.CreateObject("dev")->AddComponent<ScreenTexture2DReadPixels>();
    Frame();
    EXPECT_TRUE(fake.log.empty());

    Input::SetKey(Key::W, true);
    Frame();
    EXPECT_EQ(fake.log, (std::vector<std::string>{"read after drawing"}));
    Input::SetKey(Key::W, false);
    Frame();
    ASSERT_EQ(fake.log.size(), 2u);
    EXPECT_EQ(fake.log[1], "write");
    EXPECT_EQ(fake.paths[0], Device::DataDirectory() + "/ReadPixels.png");
    EXPECT_EQ(fake.sizes[0], glm::ivec2(64, 40)) << "the whole screen";
    EXPECT_TRUE(Logged(fake.paths[0]));
    // A further frame without a press must add neither a read nor a write.
    Frame();
    EXPECT_EQ(fake.log.size(), 2u) << "held or released, one press is one picture";
}

TEST_F(CaptureTest, PhotoButtonDrawsItsCameraAndKeepsTheRectangleAskedFor) {
    GameObject* photoCam = world.CreateObject("ar camera");
    auto* cam = photoCam->AddComponent<Camera>();
    GameObject* button = world.CreateObject("photo");
    button->AddComponent<Button>();
    auto* photo = button->AddComponent<TakePhoto>();
    photo->arcamera = cam;
    Frame();

    // No frame is stepped between the click and the checks, so drawing and writing must both
    // finish inside the callback.
    button->GetComponent<Button>()->onClick.Invoke();
    EXPECT_EQ(fake.camera, cam);
    ASSERT_EQ(fake.paths.size(), 1u);
    EXPECT_EQ(fake.paths[0], Device::DataDirectory() + "/Screenshot.png");
    EXPECT_EQ(fake.sizes[0], glm::ivec2(64, 40));
    EXPECT_TRUE(Logged(fake.paths[0]));

    // The corner (2, 1) is added to each pixel position: part pixel (1, 1) comes from picture
    // pixel (3, 2), while (2, 2) would need (4, 3), outside a picture whose last pixel is (3, 2),
    // and stays black.
    TexturePtr part = photo->CaptureCamera(cam, Rect{2, 1, 4, 3});
    ASSERT_TRUE(part);
    EXPECT_EQ(part->width(), 4);
    EXPECT_EQ(part->height(), 3);
    EXPECT_EQ(part->GetPixel(0, 0), Color(2 / 255.0f, 1 / 255.0f, 7 / 255.0f)) << "r's corner of the picture";
    EXPECT_EQ(part->GetPixel(1, 1), Color(3 / 255.0f, 2 / 255.0f, 7 / 255.0f));
    EXPECT_EQ(part->GetPixel(2, 2), Color::Black()) << "beyond the 4 x 3 picture";
    EXPECT_EQ(fake.last.GetPixel(1, 1), part->GetPixel(1, 1)) << "what is saved is what is returned";
}

TEST_F(CaptureTest, WithoutADisplayAPictureIsRefusedWithOneLine) {
    ScreenCapture::SetService(nullptr);
    world.CreateObject("dev")->AddComponent<ScreenTexture2DReadPixels>();
    GameObject* camObj = world.CreateObject("camera");
    auto* cam = camObj->AddComponent<Camera>();
    auto* photo = world.CreateObject("photo")->AddComponent<TakePhoto>();
    Input::SetKey(Key::W, true);
    Frame();
    // The key stays down over both frames, yet only the press may log a refusal. The second frame
    // also covers the moment when a write would have followed.
    Frame();
    EXPECT_EQ(photo->CaptureCamera(cam, Rect{0, 0, 64, 40}), nullptr);
    EXPECT_EQ(Log::Recent().size(), 2u) << "one line for each refused picture";
    EXPECT_TRUE(fake.log.empty());
}

}  // namespace
}  // namespace td
