// A mesh's far look built from the same shapes: round shapes get the sides they need at the
// largest size the far look is drawn, so it stays round to the pixel and costs less.
#include "models/ArtKit.h"
#include "models/FarLookBuilder.h"
#include "models/Shapes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace td {
namespace {

// How far a circle of `pixels` radius drawn with `sides` strays from round, in pixels.
float Stray(float pixels, int sides) { return pixels * (1 - std::cos(Mathf::PI / static_cast<float>(sides))); }

TEST(FarLookBuilderTest, SidesKeepACircleRoundToHalfAPixelAndNoMore) {
    for (float pixels : {0.8f, 1.5f, 3.0f, 6.0f, 12.0f, 24.0f, 60.0f}) {
        SCOPED_TRACE(pixels);
        int n = FarLookBuilder::SidesFor(pixels, 3, 1000);
        EXPECT_LE(Stray(pixels, n), 0.5f);
        if (n > 3) {
            EXPECT_GT(Stray(pixels, n - 1), 0.5f) << "one side fewer would do";
        }
    }
    EXPECT_EQ(FarLookBuilder::SidesFor(60, 4, 12), 12) << "never more sides than the near look";
    EXPECT_EQ(FarLookBuilder::SidesFor(0.1f, 4, 12), 4);
}

// A big ball with small shapes on it: the ball fills the far look's size and keeps its sides,
// the small ones lose theirs; boxes and lathed shapes come along, the same size.
TEST(FarLookBuilderTest, SmallRoundPartsGetFewerSidesAndTheMeshKeepsItsSize) {
    FarLookBuilder b;
    b.Add(FarLookBuilder::Unit::Ball, TRS(Vec3::zero, Quat::Identity(), Vector3(1)), Color(1, 0, 0));
    for (float x : {-0.45f, 0.45f}) b.Add(FarLookBuilder::Unit::Ball, TRS({x, 0.4f, 0}, Quat::Identity(), Vector3(0.06f)), Color(0, 1, 0));
    b.Add(FarLookBuilder::Unit::Ring, TRS({0, -0.3f, 0}, Quat::Identity(), Vector3(0.3f)), Color(0, 0, 1));
    b.Round([](int n) { return Shapes::Frustum(0.04f, 0.03f, 0.2f, n); }, 14, 0.04f, TRS({0, 0.6f, 0}, Quat::Identity(), Vec3::one),
            Color(1, 1, 0));
    b.Add(ArtKit::Cube(), TRS({0, -0.55f, 0}, Quat::Identity(), Vector3(0.2f)), Color::White());
    MeshPtr mesh = b.Build("test");
    ASSERT_NE(mesh->coarse, nullptr);
    const Mesh& far = *mesh->coarse;
    EXPECT_LT(far.triangleCount() * 3, mesh->triangleCount() * 2) << far.triangleCount() << " of " << mesh->triangleCount();
    // Where the far look is drawn, it is the mesh's size to half a pixel.
    Bounds a = mesh->bounds(), c = far.bounds();
    const float halfPixel = 0.5f * glm::length(a.extents) / Mesh::kCoarseBelowPixels;
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(c.min()[i], a.min()[i], halfPixel) << "axis " << i;
        EXPECT_NEAR(c.max()[i], a.max()[i], halfPixel) << "axis " << i;
    }
    // Each colour keeps its place: the small green balls where they were.
    for (const Mesh* m : {static_cast<const Mesh*>(mesh.get()), &far}) {
        Vector3 sum(0);
        int n = 0;
        for (size_t i = 0; i < m->vertices.size(); ++i)
            if (m->colors[i].g > 0.9f && m->colors[i].r < 0.1f) sum += Vector3(std::fabs(m->vertices[i].x), m->vertices[i].y, 0), ++n;
        ASSERT_GT(n, 0);
        EXPECT_NEAR(sum.x / float(n), 0.45f, 0.01f);
        EXPECT_NEAR(sum.y / float(n), 0.4f, 0.01f);
    }

    // Alone, a ball fills the far look's size: there is nothing cheaper to draw.
    FarLookBuilder alone;
    alone.Add(FarLookBuilder::Unit::Ball, Matrix4(1.0f), Color::White());
    EXPECT_EQ(alone.Build("ball")->coarse, nullptr);
}

}  // namespace
}  // namespace td
