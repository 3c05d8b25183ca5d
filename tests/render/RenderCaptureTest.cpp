// Pictures that game code asks for: a camera drawn on its own off-screen, the screen read back,
// PNG files written; and the bloom pass working at the size the bloom component works out.
#include "GlFixture.h"

#include "engine/ScreenCapture.h"
#include "presentation/BloomRenderer.h"
#include "render/BloomPass.h"
#include "render/RenderCapture.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <filesystem>
#include <unistd.h>

using namespace td;
using namespace td::testing_gl;

namespace {

// ScreenCapture reaches the capture through a service set for the whole program, so the fixture
// sets it before each test and clears it after.
class RenderCaptureTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        capture = std::make_unique<RenderCapture>(renderer(), world);
        ScreenCapture::SetService(capture.get());
    }
    // Runs before the fixture's members are destroyed, so the service never points at a capture
    // that is gone.
    void TearDown() override { ScreenCapture::SetService(nullptr); }
    static Rgb Pixel(const Texture2D& t, int x, int y) {
        Color c = t.GetPixel(x, y);
        // Rounded, not cut off, so that a channel stored as a fraction comes back as the byte it
        // was made from.
        return {int(std::lround(c.r * 255)), int(std::lround(c.g * 255)), int(std::lround(c.b * 255))};
    }
    std::unique_ptr<RenderCapture> capture;
};

TEST_F(RenderCaptureTest, CameraIsDrawnOnItsOwnIntoAPictureOfTheSizeAsked) {
    Camera* screenCam = AddCamera({0, 0, -10}, {0, 0, 0}, Color(0, 1, 0));
    Camera* photoCam = AddCamera({0, 0, -5}, {0, 0, 0}, Color(0, 0, 1));
    // The lower depth draws this camera before the screen camera, which then covers its picture.
    // Its blue can therefore show only in the photo, and the screen stays green.
    photoCam->depth = -1;
    AddMesh(Mesh::Cube(), Flat(Color(1, 0, 0)), {0, 0, 0});

    TexturePtr photo = ScreenCapture::RenderCamera(*photoCam, 64, 40);
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->width(), 64);
    EXPECT_EQ(photo->height(), 40);
    EXPECT_TRUE(IsColor(Pixel(*photo, 32, 20), 255, 0, 0)) << "the cube in the middle";
    EXPECT_TRUE(IsColor(Pixel(*photo, 1, 1), 0, 0, 255)) << "that camera's own background";
    // Drawing the photo must not leave a target on the camera, or later frames would go into that
    // texture instead of the screen.
    EXPECT_EQ(photoCam->target_texture, nullptr) << "the camera keeps drawing to the screen";

    Draw();  // the frame itself is unchanged: the screen camera's picture on top
    EXPECT_TRUE(IsColor(At(1, 1), 0, 255, 0));
    (void)screenCam;
}

TEST_F(RenderCaptureTest, ScreenIsReadAsDrawnAndWrittenAsPng) {
    AddCamera({0, 0, -10}, {0, 0, 0}, Color(0, 0, 1));
    AddMesh(Mesh::Cube(), Flat(Color(1, 1, 0)), {0, 0, 0});
    Draw();
    TexturePtr shot = ScreenCapture::ReadScreen(0, 0, kWidth, kHeight);
    ASSERT_TRUE(shot);
    for (auto [x, y] : {std::pair{1, 1}, std::pair{kWidth / 2, kHeight / 2}, std::pair{kWidth - 2, kHeight - 3}}) {
        Rgb want = At(x, y);
        // Tolerance 0: both pictures come from the same drawn frame, so the bytes must agree
        // exactly.
        EXPECT_TRUE(IsColor(Pixel(*shot, x, y), want.r, want.g, want.b, 0)) << x << ", " << y;
    }

    // The process id in the name keeps test runs going on at the same time from writing over each
    // other's file.
    const std::string path = (std::filesystem::temp_directory_path() / ("capture" + std::to_string(::getpid()) + ".png")).string();
    ASSERT_TRUE(ScreenCapture::WritePng(path, *shot));
    int w = 0, h = 0, n = 0;
    // The last argument asks for three channels whatever the file holds, hence the steps of 3 in
    // the offsets below; n receives the file's own count.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 3);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
    // Files start at the top row: the screen's bottom-left pixel is the file's last row.
    const size_t i = (size_t(kHeight - 1) * kWidth + 1) * 3;
    EXPECT_TRUE(IsColor({data[i], data[i + 1], data[i + 2]}, 0, 0, 255));
    // Row 100, column 160: (100 * 320 + 160) * 3 = 96480, on the yellow cube.
    const size_t centre = (size_t(kHeight / 2) * kWidth + kWidth / 2) * 3;
    EXPECT_TRUE(IsColor({data[centre], data[centre + 1], data[centre + 2]}, 255, 255, 0));
    stbi_image_free(data);
    std::filesystem::remove(path);
}

TEST_F(RenderCaptureTest, BloomPassBlursAtTheSizeTheBloomComponentWorksOut) {
    GameObject* obj = world.CreateObject("camera");
    auto* cam = obj->AddComponent<Camera>();
    auto* bloom = obj->AddComponent<BloomRenderer>();
    // The component puts its material on the camera during a step, so post_effect can be checked
    // only after one.
    world.Step(1 / 60.0f);
    ASSERT_TRUE(cam->post_effect);

    // A pass of the test's own, apart from the renderer's, so it needs its own Init and, at the
    // end, its own Release while the context still exists.
    BloomPass pass;
    ASSERT_TRUE(pass.Init(backend().GlslVersionLine()));
    for (int down : {2, 3}) {
        bloom->m_downSample = down;
        // The changed m_downSample is given a step to reach the camera's material before the pass
        // reads it.
        world.Step(1 / 60.0f);
        // Sizes that do not divide evenly show whether the pass and the component round alike.
        pass.BeginScene(1001, 500);
        const int viewport[4] = {0, 0, 1001, 500};
        pass.Apply(*cam->post_effect, 0, viewport);
        const glm::ivec2 want = bloom->BlurSize(1001, 500);
        EXPECT_EQ(pass.blurWidth(), want.x);
        EXPECT_EQ(pass.blurHeight(), want.y);
    }
    // The loop leaves m_downSample at 3: 1001 / 3 = 333.67 and 500 / 3 = 166.67, both cut down to
    // whole pixels.
    EXPECT_EQ(bloom->BlurSize(1001, 500), glm::ivec2(333, 166));
    pass.Release();
}

}  // namespace
