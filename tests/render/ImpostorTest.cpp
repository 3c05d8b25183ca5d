// Figures a few dozen pixels tall drawn as one picture each (ImpostorGroup), read back from the
// framebuffer of an offscreen GL context.
#include "GlFixture.h"

#include "render/Impostors.h"

using namespace td;
using namespace td::testing_gl;

namespace {

class ImpostorTest : public GlTest {
protected:
    // A figure of two flat boxes, red below and green above, standing on the origin.
    ImpostorGroup* AddFigure(Vector3 at) {
        GameObject* root = world.CreateObject("figure");
        root->transform()->SetPosition(at);
        GameObject* parts = world.CreateObject("parts", root->transform());
        for (auto [y, size, colour] : {std::tuple{0.3f, 0.6f, Color(1, 0, 0)}, std::tuple{0.75f, 0.3f, Color(0, 1, 0)}}) {
            GameObject* box = world.CreateObject("box", parts->transform());
            box->transform()->SetLocalPosition({0, y, 0});
            box->AddComponent<MeshRenderer>(Mesh::Cube(size), Flat(colour));
        }
        auto* group = root->AddComponent<ImpostorGroup>();
        group->parts = {Ref<GameObject>(parts)};
        group->centre = {0, 0.45f, 0};
        group->radius = 0.5f;
        return group;
    }
    int CountColour(int r, int g, int b) const { return static_cast<int>(Centre(r, g, b).z); }
    // Where a colour shows on screen (x, y) and on how many pixels (z).
    Vector3 Centre(int r, int g, int b) const {
        Vector3 sum(0);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (Near(At(x, y), r, g, b, 40)) sum += Vector3(float(x), float(y), 1);
        return sum.z > 0 ? Vector3(sum.x / sum.z, sum.y / sum.z, sum.z) : sum;
    }
};

}  // namespace

// Far enough, the figure's parts give way to one quad with their picture, which shows the same
// colours in the same places; near again, the parts are drawn.
TEST_F(ImpostorTest, AFigureSmallOnScreenIsOnePictureThatLooksLikeItsParts) {
    Camera* cam = AddCamera({0, 3, -6}, {0, 0.45f, 0}, Color(0, 0, 1));
    ImpostorGroup* figure = AddFigure({0, 0, 0});
    const long long meshTriangles = 24;

    figure->pose = -1;  // no picture for this pose: the meshes
    Draw();
    EXPECT_EQ(renderer().stats().triangles, meshTriangles);
    const int red = CountColour(255, 0, 0), green = CountColour(0, 255, 0);
    ASSERT_GT(red, 50);
    ASSERT_GT(green, 10);

    figure->pose = 3;
    Draw();  // the picture is taken, then drawn
    Draw();
    EXPECT_EQ(renderer().stats().triangles, 2) << "one quad";
    EXPECT_EQ(renderer().stats().draw_calls, 1);
    EXPECT_TRUE(IsColor(At(cam->WorldToScreenPoint({0, 0.3f, 0})), 255, 0, 0, 40));
    EXPECT_TRUE(IsColor(At(cam->WorldToScreenPoint({0, 0.75f, 0})), 0, 255, 0, 40));
    EXPECT_NEAR(CountColour(255, 0, 0), red, red / 5) << "the body as large as its mesh";
    EXPECT_NEAR(CountColour(0, 255, 0), green, green / 4 + 2) << "the head as large as its mesh";
    EXPECT_TRUE(IsColor(At(5, 5), 0, 0, 255)) << "the background around the picture stays";

    // Seen from every side, the picture shows the side the meshes show: a yellow block on the
    // figure's right is where the meshes draw it.
    GameObject* side = world.CreateObject("side", figure->parts[0]->transform());
    side->transform()->SetLocalPosition({0.35f, 0.3f, 0.1f});
    side->AddComponent<MeshRenderer>(Mesh::Cube(0.15f), Flat(Color(1, 1, 0)));
    for (float heading : {0.0f, 60.0f, 90.0f, 150.0f, 200.0f, 270.0f, 330.0f}) {
        SCOPED_TRACE(heading);
        figure->transform()->SetRotation(Quat::Euler(0, heading, 0));
        figure->pose = -1;
        Draw();
        Vector3 meshes = Centre(255, 255, 0);
        figure->pose = 3;
        Draw();
        Draw();
        EXPECT_EQ(renderer().stats().triangles, 2);
        Vector3 picture = Centre(255, 255, 0);
        ASSERT_EQ(picture.z > 0, meshes.z > 0) << "the block shows in both or in neither";
        if (meshes.z > 0) {
            EXPECT_NEAR(picture.x, meshes.x, 1.5f);
            EXPECT_NEAR(picture.y, meshes.y, 1.5f);
        }
    }

    cam->transform()->SetPosition({0, 1.2f, -2.2f});
    cam->transform()->LookAt({0, 0.45f, 0});
    Draw();
    EXPECT_EQ(renderer().stats().triangles, meshTriangles + 12) << "near, the meshes again";
}

// Figures in the same pose seen from the same side share one picture: a crowd of them costs one
// picture and one draw.
TEST_F(ImpostorTest, FiguresAlikeShareOnePictureAndOneDraw) {
    AddCamera({0, 6, -12}, {0, 0, 0}, Color(0, 0, 1));
    for (int i = -3; i <= 3; ++i) AddFigure({0.6f * float(i), 0, 0})->pose = 1;
    Draw();
    Draw();
    EXPECT_EQ(renderer().stats().triangles, 2 * 7);
    EXPECT_EQ(renderer().stats().draw_calls, 1);
}

// A part painted anew (the same material, another colour) is pictured anew.
TEST_F(ImpostorTest, APartPaintedAnewIsPicturedAnew) {
    Camera* cam = AddCamera({0, 3, -6}, {0, 0.45f, 0}, Color(0, 0, 1));
    ImpostorGroup* figure = AddFigure({0, 0, 0});
    figure->pose = 0;
    Draw();
    Draw();
    const Vector3 body = cam->WorldToScreenPoint({0, 0.3f, 0});
    EXPECT_TRUE(IsColor(At(body), 255, 0, 0, 40));
    figure->parts[0]->transform()->children()[0]->gameObject()->GetComponent<MeshRenderer>()->sharedMaterial()->SetColor(
        "_Color", Color(1, 1, 1));
    Draw();
    Draw();
    EXPECT_EQ(renderer().stats().triangles, 2);
    EXPECT_TRUE(IsColor(At(body), 255, 255, 255, 40));
}

// A figure is drawn from the smallest cell that holds it at about a texel a pixel: by the
// radius of its sphere on screen (its own scale counted), the 32-pixel cells up to 17.6
// pixels, the 48-pixel ones up to 26.4, the 64-pixel ones up to 35.2, its meshes above that.
TEST_F(ImpostorTest, AFigureIsPicturedInTheCellItsSizeOnScreenNeeds) {
    Camera* cam = AddCamera({0, 0.45f, -4}, {0, 0.45f, 0});
    ImpostorGroup* figure = AddFigure({0, 0, 0});
    figure->pose = 2;
    Impostors impostors;
    ASSERT_TRUE(impostors.Init(backend().GlslVersionLine()));
    struct Case {
        float pixels_per_unit;  // at the figure, whose sphere is half a unit in radius
        float scale;
        int size;  // the atlas expected, -1 for the meshes
    } cases[] = {{20, 1, 0}, {34, 1, 0}, {37, 1, 1}, {52, 1, 1}, {54, 1, 2}, {68, 1, 2},
                 {72, 1, -1}, {34, 2, 2}, {20, 4, -1}, {8, 4, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.pixels_per_unit << " px a unit, scale " << c.scale);
        figure->transform()->SetLocalScale(Vector3(c.scale));
        Impostors::View v;
        v.eye = {0, 0.45f * c.scale, -4};
        v.pixels_per_unit = c.pixels_per_unit * 4;
        v.camera = cam;
        impostors.Collect(world);
        impostors.Choose(v);
        for (int s = 0; s < Impostors::kSizes; ++s) EXPECT_EQ(impostors.pictured(s), c.size == s ? 1 : 0) << "size " << s;
        for (const Impostors::Job& j : impostors.jobs()) EXPECT_EQ(j.size, c.size);
    }
    impostors.Release();
}

// A figure twice the small cell's size on screen is pictured in a 64-pixel cell, about a texel
// a pixel: its colours on the pixels its meshes cover, but for the odd pixel along an edge (a
// small cell's texels, two pixels wide there, miss about one in eight).
TEST_F(ImpostorTest, ALargePictureShowsItsFigurePixelForPixel) {
    // A narrow view from afar, as the board's camera sees a walker: the figure's sphere 30
    // pixels in radius, its near side no larger than its far one.
    Camera* cam = AddCamera({0, 13.52f, -35.9f}, {0, 0.45f, 0}, Color(0, 0, 1));
    cam->field_of_view = 5;
    ImpostorGroup* figure = AddFigure({0, 0, 0});
    figure->pose = -1;
    Draw();
    const std::vector<uint8_t> meshes = Picture();
    const Vector3 red = Centre(255, 0, 0), green = Centre(0, 255, 0);
    figure->pose = 4;
    Draw();
    Draw();
    ASSERT_EQ(renderer().stats().triangles, 2) << "one quad";
    for (auto [colour, mesh] : {std::pair{Rgb{255, 0, 0}, red}, std::pair{Rgb{0, 255, 0}, green}}) {
        Vector3 picture = Centre(colour.r, colour.g, colour.b);
        EXPECT_NEAR(picture.x, mesh.x, 1.0f);
        EXPECT_NEAR(picture.y, mesh.y, 1.0f);
        EXPECT_NEAR(picture.z, mesh.z, mesh.z / 8);
    }
    const std::vector<uint8_t> picture = Picture();
    int figurePixels = 0, off = 0;
    for (size_t i = 0; i < meshes.size(); i += 4) {
        Rgb m{meshes[i], meshes[i + 1], meshes[i + 2]}, p{picture[i], picture[i + 1], picture[i + 2]};
        bool inFigure = !Near(m, 0, 0, 255, 40) || !Near(p, 0, 0, 255, 40);
        figurePixels += inFigure;
        off += inFigure && !Near(p, m.r, m.g, m.b, 40);
    }
    ASSERT_GT(figurePixels, 1200);
    EXPECT_LT(off, figurePixels / 10) << off << " of " << figurePixels << " pixels differ";
}
