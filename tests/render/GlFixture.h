// A GL context with no display (SDL's offscreen driver) and the renderer, for tests that look
// at what is drawn. Pixels are read as screen points: from the bottom-left, y up.
#pragma once

#include "engine/Camera.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/World.h"
#include "platform/SdlBackend.h"
#include "render/Renderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace td::testing_gl {

struct Rgb {
    int r, g, b;
};

// The SDL backend and the renderer are static, built once per suite and used by its tests in turn,
// while the world and the kept pixels are members of the fixture object, which gtest makes anew
// for each test. A renderer setting changed by one test therefore lasts into the next unless that
// test puts it back; objects in the world do not.
class GlTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 320, kHeight = 200;

    static void SetUpTestSuite() {
        // Must come before the backend opens its window, since SDL picks its video driver when
        // video starts. The last argument replaces a value already set in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        backend_ = new SdlBackend();
        std::string error;
        WindowOptions w;
        w.width = kWidth;
        w.height = kHeight;
        w.vsync = false;
        if (!backend_->Open(w, error)) {
            // Kept rather than asserted here: SetUp checks it, so each test of the suite fails
            // with this text instead of using a null renderer.
            open_error_ = error;
            return;
        }
        renderer_ = new Renderer();
        renderer_->dynamic_resolution = false;  // pictures at the size the tests ask for
        if (!renderer_->Init(backend_->GlslVersionLine())) open_error_ = "renderer did not start";
    }
    static void TearDownTestSuite() {
        // The renderer goes before the backend, whose GL context it was started on.
        delete renderer_;
        renderer_ = nullptr;
        delete backend_;
        backend_ = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(open_error_.empty()) << open_error_; }

    Renderer& renderer() { return *renderer_; }
    SdlBackend& backend() { return *backend_; }

    // Draws one frame of the world and keeps its picture.
    void Draw() {
        renderer_->Render(world, kWidth, kHeight);
        pixels_ = Renderer::ReadPixels(kWidth, kHeight);
    }
    std::vector<uint8_t> Picture() const { return pixels_; }
    // Needs a Draw first and a point inside the picture, as nothing is range-checked. The rows are
    // stored from the top, so y is turned over: At(5, 5) reads row 194, byte (194 * 320 + 5) * 4 =
    // 248340.
    Rgb At(int x, int y) const {
        size_t i = (size_t(kHeight - 1 - y) * kWidth + size_t(x)) * 4;
        return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
    }
    // Fractions are cut off, so a projected x of 160.9 reads column 160.
    Rgb At(Vector3 screen) const { return At(int(screen.x), int(screen.y)); }

    Camera* AddCamera(Vector3 position, Vector3 target, Color background = Color::Black()) {
        GameObject* obj = world.CreateObject("camera");
        obj->transform()->SetPosition(position);
        // LookAt comes after SetPosition because the direction to the target depends on where the
        // camera stands.
        obj->transform()->LookAt(target);
        Camera* cam = obj->AddComponent<Camera>();
        cam->background_color = background;
        return cam;
    }
    MeshRenderer* AddMesh(MeshPtr mesh, MaterialPtr mat, Vector3 position, const char* name = "mesh") {
        GameObject* obj = world.CreateObject(name);
        obj->transform()->SetPosition(position);
        return obj->AddComponent<MeshRenderer>(std::move(mesh), std::move(mat));
    }
    static MaterialPtr Flat(Color c, const char* shader = "Unlit") {
        // Each call makes a material of its own; a test that wants objects to share one has to
        // pass the same pointer to AddMesh.
        auto m = std::make_shared<Material>(shader);
        m->SetColor("_Color", c);
        return m;
    }

    World world;

private:
    static inline SdlBackend* backend_ = nullptr;
    static inline Renderer* renderer_ = nullptr;
    static inline std::string open_error_;
    std::vector<uint8_t> pixels_;
};

// The tolerance holds for each channel separately and includes its end: with 6, a red of 249 still
// passes for 255 and 248 does not.
inline bool Near(Rgb p, int r, int g, int b, int tolerance = 6) {
    return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance;
}

// Returns a result rather than a bool so that a failing EXPECT_TRUE prints the colour found beside
// the one wanted.
inline ::testing::AssertionResult IsColor(Rgb p, int r, int g, int b, int tolerance = 6) {
    if (Near(p, r, g, b, tolerance)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << p.r << ", " << p.g << ", " << p.b << ") is not (" << r
                                         << ", " << g << ", " << b << ")";
}

}  // namespace td::testing_gl
