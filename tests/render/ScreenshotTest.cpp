// The executable's --screenshot path on the test scene, with no display at all, checked for
// what a player would see: shapes where the camera puts them, the particle burst, the dialog
// and both of its texts, the next-round preview.
#include "support/Exe.h"

#include "app/TestSceneLayout.h"
#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/World.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using namespace td;
using namespace td::test_scene;

namespace {

constexpr int kW = 1136, kH = 640;

struct ExeRun {
    int status = -1;
    std::string output;
};

// Per process, so test runs side by side do not share files.
std::string TempPng(const char* name) {
    return (std::filesystem::temp_directory_path() / (name + std::to_string(::getpid()) + ".png")).string();
}

ExeRun Exe(const std::string& env, const std::string& args) {
    const td::test::ExeRun run = td::test::RunExe(env + " " + std::string(TD_TOWERDEFENSE_EXE) + " " + args + " 2>&1");
    ExeRun r;
    r.status = run.status;
    r.output = run.out;
    return r;
}

struct Picture {
    int w = 0, h = 0;
    std::vector<uint8_t> rgb;
    // Screen points: from the bottom-left, y up.
    std::array<int, 3> At(int x, int y) const {
        size_t i = (size_t(h - 1 - y) * size_t(w) + size_t(x)) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

bool Load(const std::string& path, Picture& pic) {
    int channels = 0;
    stbi_uc* data = stbi_load(path.c_str(), &pic.w, &pic.h, &channels, 3);
    if (!data) return false;
    pic.rgb.assign(data, data + size_t(pic.w) * size_t(pic.h) * 3);
    stbi_image_free(data);
    return true;
}

// The hue a person would name: the reference colour nearest in direction (brightness aside).
int NearestHue(std::array<int, 3> p, const std::vector<Color>& refs) {
    Vector3 v = Vec3::Normalize({float(p[0]), float(p[1]), float(p[2])});
    int best = -1;
    float bestAngle = 1e9f;
    for (size_t i = 0; i < refs.size(); ++i) {
        float a = Vec3::Angle(v, {refs[i].r, refs[i].g, refs[i].b});
        if (a < bestAngle) {
            bestAngle = a;
            best = int(i);
        }
    }
    return best;
}

bool Near(std::array<int, 3> p, Color c, int tol) {
    return std::abs(p[0] - int(c.r * 255 + 0.5f)) <= tol && std::abs(p[1] - int(c.g * 255 + 0.5f)) <= tol &&
           std::abs(p[2] - int(c.b * 255 + 0.5f)) <= tol;
}

class ScreenshotTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        path_ = TempPng("td_render_screenshot_");
        std::filesystem::remove(path_);
        run_ = Exe("SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null",
                   "--scene test --screenshot " + path_ + " --frames 5");
        loaded_ = Load(path_, picture_);
        std::filesystem::remove(path_);
    }
    void SetUp() override {
        ASSERT_EQ(run_.status, 0) << run_.output;
        ASSERT_TRUE(loaded_) << run_.output;
        ASSERT_EQ(picture_.w, kW);
        ASSERT_EQ(picture_.h, kH);
    }
    // The scene's camera, rebuilt from the layout, to know where things should be.
    Vector3 Project(Vector3 world) {
        Screen::SetSize(kW, kH);
        GameObject* obj = world_.CreateObject("camera");
        obj->transform()->SetPosition(kCameraPosition);
        obj->transform()->LookAt(kCameraTarget);
        auto* cam = obj->AddComponent<Camera>();
        cam->field_of_view = kFieldOfView;
        Vector3 s = cam->WorldToScreenPoint(world);
        world_.DestroyImmediate(obj);
        return s;
    }
    // Fraction of the pixels of `r` (screen pixels) that satisfy `f`.
    template <class F>
    double Share(const Rect& r, F f) const {
        int hits = 0, all = 0;
        for (int y = int(r.y); y < int(r.yMax()); ++y)
            for (int x = int(r.x); x < int(r.xMax()); ++x) {
                ++all;
                hits += f(picture_.At(x, y)) ? 1 : 0;
            }
        return all ? double(hits) / all : 0;
    }

    static inline std::string path_;
    static inline ExeRun run_;
    static inline Picture picture_;
    static inline bool loaded_ = false;
    World world_;
};

}  // namespace

TEST_F(ScreenshotTest, EveryShapeShowsItsColourWhereTheCameraProjectsIt) {
    std::vector<Color> hues{kSky, kFloorColor};
    for (const Prop& p : kProps) hues.push_back(p.color);
    for (size_t i = 0; i < std::size(kProps); ++i) {
        const Prop& p = kProps[i];
        Vector3 s = Project(p.position);
        ASSERT_GT(s.z, 0) << p.name;
        // The centre and a ring of points a few pixels round it.
        for (Vector2 d : {Vector2(0, 0), Vector2(4, 0), Vector2(-4, 0), Vector2(0, 4), Vector2(0, -4)}) {
            auto px = picture_.At(int(s.x + d.x), int(s.y + d.y));
            EXPECT_EQ(NearestHue(px, hues), int(i) + 2)
                << p.name << " at " << s.x + d.x << ", " << s.y + d.y << " is " << px[0] << " " << px[1] << " " << px[2];
        }
    }
    // Between the shapes: the floor, and above the far edge of the floor the sky.
    EXPECT_EQ(NearestHue(picture_.At(int(Project({0, 0, -3}).x), int(Project({0, 0, -3}).y)), hues), 1);
    EXPECT_EQ(NearestHue(picture_.At(568, 600), hues), 0);
}

TEST_F(ScreenshotTest, TheParticleBurstGlowsAtItsEmitter) {
    Vector3 s = Project(kBurstPosition);
    Rect around{s.x - 15, s.y - 15, 30, 30};
    double warm = Share(around, [](std::array<int, 3> p) { return p[0] > 200 && p[1] > 120 && p[2] < 110; });
    EXPECT_GT(warm, 0.15) << "yellow-orange particles round (" << s.x << ", " << s.y << ")";
}

TEST_F(ScreenshotTest, TheDialogCoversItsRectangleAndShowsBothTexts) {
    auto panel = [](std::array<int, 3> p) { return Near(p, kDialogColor, 4); };
    auto ink = [](std::array<int, 3> p) { return p[0] > 150 && p[1] > 150 && p[2] > 150; };
    // A margin round the text lines is bare panel.
    Rect left{kDialogRect.x + 2, kDialogRect.y + 2, 16, kDialogRect.height - 4};
    Rect bottom{kDialogRect.x + 2, kDialogRect.y + 2, kDialogRect.width - 4, kChineseRect.y - kDialogRect.y - 4};
    EXPECT_GT(Share(left, panel), 0.99);
    EXPECT_GT(Share(bottom, panel), 0.99);
    // Each line has ink spread over a good part of its width: the text is drawn.
    for (const Rect& line : {kEnglishRect, kChineseRect}) {
        double inkShare = Share(line, ink);
        EXPECT_GT(inkShare, 0.03) << "line at y " << line.y;
        EXPECT_LT(inkShare, 0.5) << "line at y " << line.y;
        int first = kW, last = 0;
        for (int x = int(line.x); x < int(line.xMax()); ++x)
            for (int y = int(line.y); y < int(line.yMax()); ++y)
                if (ink(picture_.At(x, y))) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        EXPECT_GT(last - first, 150) << "line at y " << line.y;
        // Text and panel only: nothing from the scene shows through the dialog.
        EXPECT_GT(Share(line, [&](std::array<int, 3> p) { return panel(p) || p[2] > p[1] - 10; }), 0.99);
    }
    // The lines differ: English and Chinese are two different texts, not one drawn twice.
    int same = 0, inked = 0;
    for (int y = 0; y < int(kEnglishRect.height); ++y)
        for (int x = 0; x < int(kEnglishRect.width); ++x) {
            bool a = ink(picture_.At(int(kEnglishRect.x) + x, int(kEnglishRect.y) + y));
            bool b = ink(picture_.At(int(kChineseRect.x) + x, int(kChineseRect.y) + y));
            inked += a || b;
            same += a && b;
        }
    EXPECT_LT(same, inked / 2);
}

TEST_F(ScreenshotTest, TheNextRoundCameraShowsItsModelInThePreview) {
    Rect inner{kPreviewRect.x + 2, kPreviewRect.y + 2, kPreviewRect.width - 4, kPreviewRect.height - 4};
    double background = Share(inner, [](std::array<int, 3> p) { return Near(p, kPreviewBackground, 4); });
    double model = Share(inner, [](std::array<int, 3> p) { return p[0] > 150 && p[1] > 120; });
    EXPECT_GT(background, 0.5);
    EXPECT_GT(model, 0.08) << "the light model in the middle";
    EXPECT_TRUE(Near(picture_.At(int(kPreviewRect.x) + 4, int(kPreviewRect.y) + 4), kPreviewBackground, 4));
}

TEST(ScreenshotRun, WithNoDisplayTheGameSaysItDrawsOffScreen) {
    std::string path = TempPng("td_render_nodisplay_");
    ExeRun asked = Exe("SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null", "--scene test --screenshot " + path);
    EXPECT_EQ(asked.status, 0) << asked.output;
    EXPECT_EQ(asked.output.find("no display"), std::string::npos) << "asked for: no remark";
    ExeRun unasked = Exe("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ALSOFT_DRIVERS=null",
                      "--scene test --screenshot " + path);
    EXPECT_EQ(unasked.status, 0) << unasked.output;
    EXPECT_NE(unasked.output.find("no display found"), std::string::npos) << unasked.output;
    EXPECT_TRUE(std::filesystem::exists(path));
    std::filesystem::remove(path);
    ExeRun bad = Exe("SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null", "--scene test --screenshot /no/such/dir/x.png");
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.output.find("cannot write"), std::string::npos) << bad.output;
}
