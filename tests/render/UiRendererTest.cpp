// What the UI renderer puts on screen: filled images, canvas order, textures and text, over
// the 3D scene. Needs a GL context (SDL's offscreen driver, no display).
#include "render/GlFixture.h"

#include "engine/Device.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

using namespace td;
using namespace td::testing_gl;

namespace {

// Two pixels side by side, drawn sharp.
TexturePtr TwoPixels(Color left, Color right) {
    auto t = std::make_shared<Texture2D>(2, 1);
    t->filter = FilterMode::Point;
    t->SetPixel(0, 0, left);
    t->SetPixel(1, 0, right);
    t->Apply();
    return t;
}

class UiRendererTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        Screen::SetSize(kWidth, kHeight);
        scene = AddCamera({0, 5, -5}, {0, 0, 0}, Color::Black());
        canvas = MakeCanvas(0);
    }
    Canvas* MakeCanvas(int order) {
        GameObject* go = world.CreateObject("canvas");
        auto* c = go->AddComponent<Canvas>();
        c->sort_order = order;
        return c;
    }
    template <class G>
    G* Add(Canvas* on, Rect r, Color c) {
        GameObject* go = world.CreateObject("graphic", on->transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->pivot = {0, 0};
        rt->SetAnchor({0, 0}, {r.width, r.height}, {r.x, r.y});
        G* g = go->AddComponent<G>();
        g->color = c;
        return g;
    }
    Camera* scene = nullptr;
    Canvas* canvas = nullptr;
};

TEST_F(UiRendererTest, FilledImageCoversOnlyItsFilledPart) {
    Image* bar = Add<Image>(canvas, {40, 40, 200, 60}, Color(1, 0, 0));
    bar->type = Image::Type::Filled;
    bar->fill_method = Image::FillMethod::Horizontal;
    bar->fill_amount = 0.5f;
    Draw();
    EXPECT_TRUE(IsColor(At(60, 70), 255, 0, 0));
    EXPECT_TRUE(IsColor(At(130, 70), 255, 0, 0));
    EXPECT_TRUE(IsColor(At(150, 70), 0, 0, 0));   // past the half
    EXPECT_TRUE(IsColor(At(60, 110), 0, 0, 0));   // above the bar
}

TEST_F(UiRendererTest, HigherSortOrderAndLaterSiblingsDrawOnTop) {
    Canvas* top = MakeCanvas(3);
    Add<Image>(top, {100, 50, 100, 100}, Color(0, 0, 1));
    Add<Image>(canvas, {50, 50, 100, 100}, Color(1, 0, 0));
    Add<Image>(canvas, {75, 75, 100, 20}, Color(0, 1, 0));  // later sibling over the red one
    Draw();
    EXPECT_TRUE(IsColor(At(60, 60), 255, 0, 0));
    EXPECT_TRUE(IsColor(At(80, 85), 0, 255, 0));
    EXPECT_TRUE(IsColor(At(120, 85), 0, 0, 255));  // the higher canvas covers both
    EXPECT_TRUE(IsColor(At(120, 60), 0, 0, 255));
}

TEST_F(UiRendererTest, TexturesTintAndAlphaBlend) {
    TexturePtr tex = TwoPixels(Color(0, 1, 0), Color(1, 1, 1));
    RawImage* raw = Add<RawImage>(canvas, {0, 0, 100, 50}, Color(1, 1, 1));
    raw->texture = tex;
    Image* veil = Add<Image>(canvas, {0, 100, 100, 50}, Color(1, 1, 1, 0.5f));
    (void)veil;
    Draw();
    EXPECT_TRUE(IsColor(At(20, 25), 0, 255, 0));
    EXPECT_TRUE(IsColor(At(80, 25), 255, 255, 255));
    EXPECT_TRUE(IsColor(At(50, 125), 128, 128, 128, 10));  // half white over black
}

TEST_F(UiRendererTest, TextDrawsGlyphsInsideItsRectangleOnly) {
    Text* label = Add<Text>(canvas, {20, 60, 280, 80}, Color(1, 1, 1));
    label->text = "金币 Coins";
    label->font_size = 40;
    label->alignment = TextAnchor::MiddleCenter;
    Draw();
    int lit = 0, outside = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            bool on = At(x, y).r > 128;
            bool inside = x >= 20 && x < 300 && y >= 60 && y < 140;
            lit += on && inside;
            outside += on && !inside;
        }
    EXPECT_GT(lit, 300);
    EXPECT_EQ(outside, 0);
}

TEST_F(UiRendererTest, WorldSpaceCanvasIsDrawnWhereTheCameraSeesIt) {
    GameObject* go = world.CreateObject("bar");
    auto* rt = go->AddComponent<RectTransform>();
    rt->size_delta = {100, 20};
    go->AddComponent<Canvas>()->render_mode = RenderMode::WorldSpace;
    go->transform()->SetPosition({0, 1, 0});
    go->transform()->SetLocalScale({0.02f, 0.02f, 0.02f});  // 2 x 0.4 world units
    GameObject* fill = world.CreateObject("fill", go->transform());
    fill->AddComponent<RectTransform>()->Stretch();
    auto* img = fill->AddComponent<Image>();
    img->color = Color(1, 1, 0);
    img->type = Image::Type::Filled;
    img->fill_method = Image::FillMethod::Horizontal;
    img->fill_amount = 0.5f;
    Draw();
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    EXPECT_TRUE(IsColor(At(cam->WorldToScreenPoint({-0.5f, 1, 0})), 255, 255, 0));
    EXPECT_TRUE(IsColor(At(cam->WorldToScreenPoint({0.5f, 1, 0})), 0, 0, 0));  // the empty half
}

}  // namespace

namespace {

TexturePtr Plain(Color c, int size = 8) {
    auto t = std::make_shared<Texture2D>(size, size, "plain");
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) t->SetPixel(x, y, c);
    t->wrap = WrapMode::Clamp;
    t->Apply();
    return t;
}

}  // namespace

// Pictures, tints and plain fills one after the other draw from one atlas in one draw, each
// still showing its own picture, and a picture changed in place shows its new pixels. A
// point-filtered picture repeating across its image draws on its own, as it looks.
TEST_F(UiRendererTest, PicturesShareOneDrawFromTheAtlasAndShowTheirOwnPixels) {
    TexturePtr red = Plain(Color(1, 0, 0)), green = Plain(Color(0, 1, 0));
    Add<RawImage>(canvas, {0, 0, 60, 60}, Color(1, 1, 1))->texture = red;
    Add<RawImage>(canvas, {80, 0, 60, 60}, Color(1, 1, 1))->texture = green;
    Add<Image>(canvas, {160, 0, 60, 60}, Color(0, 0, 1));
    Add<RawImage>(canvas, {240, 0, 60, 60}, Color(1, 1, 0))->texture = Plain(Color(1, 1, 1), 300);  // tinted yellow
    Draw();
    EXPECT_EQ(renderer().stats().ui_draws, 1);
    struct Case {
        int x;
        Rgb look;
    } cases[] = {{2, {255, 0, 0}}, {30, {255, 0, 0}}, {110, {0, 255, 0}}, {190, {0, 0, 255}}, {270, {255, 255, 0}}, {298, {255, 255, 0}}};
    for (const Case& c : cases) EXPECT_TRUE(IsColor(At(c.x, 30), c.look.r, c.look.g, c.look.b)) << "x " << c.x;
    // Edge pixels keep their own colour, not the atlas neighbour's.
    EXPECT_TRUE(IsColor(At(59, 59), 255, 0, 0));
    EXPECT_TRUE(IsColor(At(80, 0), 0, 255, 0));

    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) red->SetPixel(x, y, Color(1, 0, 1));
    red->Apply();
    Draw();
    EXPECT_TRUE(IsColor(At(30, 30), 255, 0, 255)) << "changed in place";

    RawImage* tiled = Add<RawImage>(canvas, {0, 100, 80, 20}, Color(1, 1, 1));
    tiled->texture = TwoPixels(Color(1, 1, 1), Color(0, 0, 0));
    tiled->uv_rect = {0, 0, 2, 1};  // two repeats across
    Draw();
    EXPECT_EQ(renderer().stats().ui_draws, 2);
    EXPECT_TRUE(IsColor(At(5, 110), 255, 255, 255));
    EXPECT_TRUE(IsColor(At(25, 110), 0, 0, 0));
    EXPECT_TRUE(IsColor(At(45, 110), 255, 255, 255));
}

// A camera's picture shown in the UI comes from the atlas too, so it shares the draw of the
// pictures around it, and it shows what the camera drew in this very frame: a change of the
// camera's background is on screen in the next frame, edge pixels included.
TEST_F(UiRendererTest, CameraPictureSharesTheDrawAndFollowsItsCamera) {
    auto picture = std::make_shared<Texture2D>(16, 16, "camera picture");
    picture->render_target = true;
    Camera* studio = AddCamera({0, -50, -5}, {0, -50, 0}, Color(1, 0, 0));
    studio->culling_mask = 0;  // sees nothing but its background
    studio->target_texture = picture;
    Add<RawImage>(canvas, {0, 0, 60, 60}, Color(1, 1, 1))->texture = picture;
    Add<RawImage>(canvas, {60, 0, 60, 60}, Color(1, 1, 1))->texture = Plain(Color(0, 0, 1));
    Draw();
    EXPECT_EQ(renderer().stats().ui_draws, 1);
    EXPECT_TRUE(IsColor(At(30, 30), 255, 0, 0));
    EXPECT_TRUE(IsColor(At(59, 30), 255, 0, 0)) << "its edge, beside the blue picture";
    EXPECT_TRUE(IsColor(At(61, 30), 0, 0, 255));

    studio->background_color = Color(0, 1, 0);
    Draw();
    EXPECT_TRUE(IsColor(At(30, 30), 0, 255, 0));
    EXPECT_TRUE(IsColor(At(0, 0), 0, 255, 0));
    EXPECT_TRUE(IsColor(At(59, 59), 0, 255, 0));
}

// With an image pass after the scene (bloom, a reduced render scale) the UI is built while the
// scene is still being drawn; a camera's picture on it is still the one of this frame.
TEST_F(UiRendererTest, CameraPictureIsThisFramesOneWhenAnImagePassFollowsTheScene) {
    auto picture = std::make_shared<Texture2D>(16, 16, "camera picture");
    picture->render_target = true;
    Camera* studio = AddCamera({0, -50, -5}, {0, -50, 0});
    studio->culling_mask = 0;
    studio->target_texture = picture;
    Add<RawImage>(canvas, {0, 0, 60, 60}, Color(1, 1, 1))->texture = picture;
    auto bloom = std::make_shared<Material>("Bloom");
    struct Case {
        bool bloom;
        float scale;
    } cases[] = {{true, 1.0f}, {false, 0.75f}, {true, 0.75f}};
    for (const Case& c : cases) {
        scene->post_effect = c.bloom ? bloom : nullptr;
        renderer().render_scale = c.scale;
        for (Color background : {Color(1, 0, 0), Color(0, 1, 0)}) {
            studio->background_color = background;
            Draw();
            EXPECT_EQ(renderer().stats().bloom_passes, c.bloom ? 1 : 0);
            EXPECT_TRUE(IsColor(At(30, 30), int(background.r * 255), int(background.g * 255), 0))
                << "bloom " << c.bloom << ", scale " << c.scale;
        }
    }
    renderer().render_scale = 1.0f;
}

// Pictures waiting wholly off screen are left out of the frame; those reaching in across any
// edge still show their part, and what follows them still shares their draw.
TEST_F(UiRendererTest, OnlyWhatLiesWhollyOffScreenIsLeftOut) {
    struct Case {
        Rect rect;
        int x, y;  // a pixel it covers on screen
    } cases[] = {
        {{-50, 20, 60, 30}, 5, 30},                            // in across the left edge
        {{kWidth - 10, 20, 60, 30}, kWidth - 5, 30},           // the right
        {{100, -20, 30, 30}, 110, 5},                          // the bottom
        {{150, kHeight - 10, 30, 40}, 160, kHeight - 5},       // the top
    };
    Add<Image>(canvas, {-400, 0, 100, 100}, Color(0, 0, 1));  // wholly off, left
    for (const Case& c : cases) Add<Image>(canvas, c.rect, Color(1, 0, 0));
    Add<Image>(canvas, {kWidth + 50, 0, 100, 100}, Color(0, 0, 1));  // wholly off, right
    Add<Image>(canvas, {200, 60, 40, 40}, Color(0, 1, 0));
    Draw();
    for (const Case& c : cases) EXPECT_TRUE(IsColor(At(c.x, c.y), 255, 0, 0)) << c.x << ", " << c.y;
    EXPECT_TRUE(IsColor(At(220, 80), 0, 255, 0));
    EXPECT_EQ(renderer().stats().ui_draws, 1);
}
