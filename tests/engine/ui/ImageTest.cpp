// Image geometry: partial fills cover the expected share of the rectangle.
#include "UiFixture.h"

#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTree.h"

#include <gtest/gtest.h>

using namespace td;
using td::testing::UiFixture;

namespace {

// Builds the meshes a graphic would draw and measures them, so the tests check geometry without
// rendering.
class ImageTest : public UiFixture {
protected:
    std::vector<UiMesh> Meshes(const Graphic* g) {
        std::vector<UiMesh> out;
        // Goes through the collected tree because that supplies the laid-out rectangle and the
        // pixels per unit. A graphic missing from the tree yields no meshes, and Area then returns
        // 0.
        for (const UiElement& e : UiTree::Collect(world))
            if (e.graphic == g) g->BuildMeshes(e.rect, e.PixelsPerUnit(), out);
        return out;
    }
    float Area(const Graphic* g) {
        float a = 0;
        // A plain sum over all meshes: overlapping pieces count twice, so a fill that covered some
        // part twice would show up as too much area.
        for (const UiMesh& m : Meshes(g)) a += m.Area();
        return a;
    }
};

TEST_F(ImageTest, FillAmountCoversThatShareOfTheRectangle) {
    Image* img = MakeImage("bar", root(), {0, 0}, {200, 100});
    img->type = Image::Type::Filled;
    const float full = 200 * 100;
    struct Case {
        Image::FillMethod method;
        int origin;
        float amount;
        // Share of the area, not of the angle. For radial fills the two agree here because the
        // amounts end on an axis or corner: a quarter turn about the centre of 200 x 100 covers
        // 100 x 50 = 5000, a quarter of 20000.
        float share;
    };
    const Case cases[] = {
        {Image::FillMethod::Horizontal, 0, 0.5f, 0.5f},
        {Image::FillMethod::Horizontal, 1, 0.25f, 0.25f},
        {Image::FillMethod::Vertical, 0, 0.3f, 0.3f},
        {Image::FillMethod::Radial360, 0, 0.5f, 0.5f},   // two quarters of the rectangle about its centre
        {Image::FillMethod::Radial360, 2, 0.25f, 0.25f},
        {Image::FillMethod::Radial360, 0, 1.0f, 1.0f},
        {Image::FillMethod::Radial180, 0, 0.5f, 0.5f},
        {Image::FillMethod::Radial90, 0, 1.0f, 1.0f},
        {Image::FillMethod::Horizontal, 0, 1.7f, 1.0f},   // drawn clamped
        {Image::FillMethod::Radial360, 1, -0.2f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.method) << " origin " << c.origin << " amount " << c.amount);
        img->fill_method = c.method;
        img->fill_origin = c.origin;
        img->fill_amount = c.amount;
        // The tolerance is a thousandth of the full area, 20 square units. An amount of 1.7 has to
        // give 20000, and -0.2 has to give 0.
        EXPECT_NEAR(Area(img), c.share * full, full * 1e-3f);
    }
}

TEST_F(ImageTest, HorizontalFillFromTheLeftKeepsTheLeftPartAndItsTextureCoordinates) {
    Image* img = MakeImage("bar", root(), {0, 0}, {200, 100});
    img->type = Image::Type::Filled;
    img->fill_method = Image::FillMethod::Horizontal;
    img->fill_amount = 0.25f;
    auto meshes = Meshes(img);
    ASSERT_EQ(meshes.size(), 1u);
    // Starts below any expected coordinate, so an empty vertex list would fail the checks instead
    // of passing by chance.
    float maxX = -1, maxU = -1;
    for (const UiVertex& v : meshes[0].vertices) {
        maxX = std::max(maxX, v.position.x);
        maxU = std::max(maxU, v.uv.x);
    }
    EXPECT_NEAR(maxX, 50, 1e-3f);  // local units: the rect starts at its pivot (lower-left)
    // The texture is cut off along with the shape. If u still ran to 1, the whole picture would be
    // squeezed into the 50 units that remain.
    EXPECT_NEAR(maxU, 0.25f, 1e-5f);
}

TEST_F(ImageTest, PreserveAspectFitsThePictureInsideTheRectangle) {
    Image* img = MakeImage("icon", root(), {0, 0}, {200, 100});
    // The texture supplies the proportions: a square one in a 200 x 100 rectangle is limited by
    // the height and comes out as 100 x 100.
    img->sprite = std::make_shared<Texture2D>(64, 64);
    img->preserve_aspect = true;
    EXPECT_NEAR(Area(img), 100 * 100, 1e-2f);
}

TEST_F(ImageTest, OutlineAddsFourTintedCopiesUnderTheGraphic) {
    Image* img = MakeImage("label", root(), {0, 0}, {10, 10});
    img->color = Color(1, 1, 0, 1);
    auto* outline = img->gameObject()->AddComponent<Outline>();
    outline->effect_color = Color(0.2f, 0.2f, 0.2f, 1);
    outline->effect_distance = {0.5f, -0.5f};
    auto meshes = Meshes(img);
    // Four outline copies plus the graphic. Stops here on a wrong count, since index 4 is read
    // below.
    ASSERT_EQ(meshes.size(), 5u);
    // Meshes are drawn in list order, so the copies have to come first or they would cover the
    // graphic.
    EXPECT_EQ(meshes[0].vertices[0].color, outline->effect_color);
    EXPECT_EQ(meshes[4].vertices[0].color, img->color);  // the graphic itself last, on top
}

TEST_F(ImageTest, TextMakesGlyphQuadsInsideItsRectangle) {
    RectTransform* rt = MakeRect("label", root(), {100, 100}, {300, 50});
    auto* text = rt->gameObject()->AddComponent<Text>();
    text->text = "金币 +7";
    text->font_size = 24;
    text->alignment = TextAnchor::MiddleCenter;
    auto meshes = Meshes(text);
    size_t quads = 0;
    for (const UiMesh& m : meshes) {
        ASSERT_TRUE(m.texture);
        // Each glyph quad is two separate triangles, which makes six vertices.
        quads += m.vertices.size() / 6;
        for (const UiVertex& v : m.vertices) {
            EXPECT_GT(v.position.x, 0);  // local units: the pivot is the lower-left corner
            EXPECT_LT(v.position.x, 300);
        }
    }
    // One quad each for 金, 币, + and 7. The glyphs may be spread over several meshes, so the count
    // runs across all of them.
    EXPECT_EQ(quads, 4u);  // the space has no quad
    EXPECT_TRUE(text->Fits());
    text->text = "A label far too long for its box, wrapping to many lines";
    // Fits must follow the changed text directly, with no new mesh built in between.
    EXPECT_FALSE(text->Fits());
}

}  // namespace
