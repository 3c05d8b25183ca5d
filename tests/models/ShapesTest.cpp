// Procedural shapes the models are built from: here the clump, which leaves out of a merged
// mesh what its overlapping balls hide.
#include "models/ArtKit.h"
#include "models/Shapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace td {
namespace {

struct Hit {
    float distance;
    Color colour;
};

// The nearest triangle along the ray (either side), by brute force.
std::optional<Hit> Cast(const Mesh& m, Vector3 from, Vector3 dir) {
    std::optional<Hit> best;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        Vector3 a = m.vertices[m.indices[i]], b = m.vertices[m.indices[i + 1]], c = m.vertices[m.indices[i + 2]];
        Vector3 e1 = b - a, e2 = c - a, p = glm::cross(dir, e2);
        float det = glm::dot(e1, p);
        if (std::fabs(det) < 1e-9f) continue;
        Vector3 s = from - a;
        float u = glm::dot(s, p) / det;
        Vector3 q = glm::cross(s, e1);
        float v = glm::dot(dir, q) / det, t = glm::dot(e2, q) / det;
        if (u < 0 || v < 0 || u + v > 1 || t <= 0) continue;
        if (!best || t < best->distance) best = Hit{t, m.colors[m.indices[i]]};
    }
    return best;
}

// Three overlapping bushes on a trunk, seen from every side: the clump draws the same surface
// (the same nearest triangle's colour at the same distance on every ray) with fewer triangles.
TEST(ShapesTest, AClumpLeavesOutOnlyWhatItsBallsHide) {
    static MeshPtr bush = Mesh::Sphere(0.5f, 8, 5);
    struct Piece {
        const Mesh* mesh;
        Matrix4 m;
        Color c;
        bool ball;
    } pieces[] = {
        {bush.get(), TRS({0, 0.8f, 0}, Quat::Identity(), Vector3(0.8f, 0.6f, 0.8f)), Color(0, 1, 0), true},
        {bush.get(), TRS({0.3f, 0.95f, 0.1f}, Quat::Euler(0, 30, 0), Vector3(0.6f)), Color(0, 0.5f, 0), true},
        {&ArtKit::Ball(), TRS({-0.25f, 1.0f, -0.1f}, Quat::Identity(), Vector3(0.5f, 0.4f, 0.5f)), Color(0.5f, 1, 0), true},
        {&ArtKit::Cylinder(), TRS({0, 0.4f, 0}, Quat::Identity(), Vector3(0.12f, 0.8f, 0.12f)), Color(0.5f, 0.3f, 0), false},
    };
    MeshBuilder whole, culled;
    Shapes::Clump clump;
    for (const Piece& p : pieces) {
        whole.Add(*p.mesh, p.m, p.c);
        if (p.ball) clump.Ball(*p.mesh, p.m, p.c);
        else clump.Part(*p.mesh, p.m, p.c);
    }
    clump.Into(culled);
    MeshPtr a = whole.Build("whole"), b = culled.Build("clump");
    ASSERT_TRUE(b->IsValid());
    EXPECT_LT(b->triangleCount() * 10, a->triangleCount() * 9) << b->triangleCount() << " of " << a->triangleCount();
    EXPECT_LT(b->vertexCount(), a->vertexCount()) << "the vertices only hidden triangles used go too";

    const Vector3 centre(0, 0.8f, 0);
    int rays = 0;
    for (int yaw = 7; yaw < 360; yaw += 30)
        for (int pitch = -73; pitch <= 75; pitch += 25) {
            Quaternion q = Quat::Euler(float(pitch), float(yaw), 0);
            Vector3 dir = q * Vec3::forward, right = q * Vec3::right, up = q * Vec3::up;
            // Off the round numbers, so no ray slips between two triangles along a shared edge.
            for (float x = -0.587f; x <= 0.61f; x += 0.1f)
                for (float y = -0.593f; y <= 0.61f; y += 0.1f) {
                    Vector3 from = centre - dir * 3.0f + right * x + up * y;
                    std::optional<Hit> full = Cast(*a, from, dir), left = Cast(*b, from, dir);
                    ASSERT_EQ(full.has_value(), left.has_value()) << "yaw " << yaw << " pitch " << pitch << " at " << x << ", " << y;
                    if (!full) continue;
                    ++rays;
                    ASSERT_NEAR(left->distance, full->distance, 1e-4f) << "yaw " << yaw << " pitch " << pitch << " at " << x << ", " << y;
                    EXPECT_EQ(left->colour.g, full->colour.g);
                    EXPECT_EQ(left->colour.r, full->colour.r);
                }
        }
    EXPECT_GT(rays, 2000);
}

}  // namespace
}  // namespace td
