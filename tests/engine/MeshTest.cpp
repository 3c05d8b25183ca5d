// Procedural shapes and the mesh builder: sizes, faces turned outward, merged parts.
#include "engine/Mesh.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace td;

namespace {

struct ShapeCase {
    std::string name;
    std::function<MeshPtr()> make;
    Vector3 extents;  // expected half sizes of the bounds
    // The point inside the surface that a face at `p` looks away from.
    std::function<Vector3(Vector3 p)> inside;
};

Vector3 Origin(Vector3) { return Vector3(0); }

std::vector<ShapeCase> Shapes() {
    return {
        {"cube", [] { return Mesh::Cube(2.0f); }, {1, 1, 1}, Origin},
        {"box", [] { return Mesh::Box({1, 2, 3}); }, {0.5f, 1, 1.5f}, Origin},
        {"sphere", [] { return Mesh::Sphere(0.5f, 12, 8); }, {0.5f, 0.5f, 0.5f}, Origin},
        {"low sphere", [] { return Mesh::Sphere(1.0f, 4, 2); }, {1, 1, 1}, Origin},
        {"cylinder", [] { return Mesh::Cylinder(0.5f, 2.0f, 12); }, {0.5f, 1, 0.5f}, Origin},
        {"cone", [] { return Mesh::Cone(0.5f, 1.0f, 8); }, {0.5f, 0.5f, 0.5f}, Origin},
        {"capsule", [] { return Mesh::Capsule(0.5f, 3.0f, 12, 3); }, {0.5f, 1.5f, 0.5f}, Origin},
        // The torus turns around its tube's centre line, not the origin.
        {"torus", [] { return Mesh::Torus(1.0f, 0.25f, 16, 8); }, {1.25f, 0.25f, 1.25f},
         [](Vector3 p) { return Vec3::Normalize({p.x, 0, p.z}); }},
        {"plane", [] { return Mesh::Plane(2, 4); }, {1, 0, 2}, [](Vector3 p) { return p - Vec3::up; }},
        {"quad", [] { return Mesh::Quad(2, 4); }, {1, 2, 0}, [](Vector3 p) { return p + Vec3::forward; }},
    };
}

}  // namespace

TEST(Mesh, ShapesHaveTheirSizeAndEveryFaceLooksOutward) {
    for (const ShapeCase& c : Shapes()) {
        SCOPED_TRACE(c.name);
        MeshPtr m = c.make();
        ASSERT_TRUE(m->IsValid());
        ASSERT_GT(m->triangleCount(), 0u);
        Bounds b = m->bounds();
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(b.center[i], 0.0f, 1e-4f);
            EXPECT_NEAR(b.extents[i], c.extents[i], 1e-4f);
        }
        for (const Vector3& n : m->normals) EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
        for (size_t t = 0; t < m->indices.size(); t += 3) {
            Vector3 a = m->vertices[m->indices[t]], p = m->vertices[m->indices[t + 1]], q = m->vertices[m->indices[t + 2]];
            Vector3 face = Vec3::Cross(p - a, q - a);
            Vector3 centroid = (a + p + q) / 3.0f;
            ASSERT_GT(Vec3::Dot(face, centroid - c.inside(centroid)), 0.0f) << "triangle " << t / 3;
        }
    }
}

TEST(Mesh, LowPolyShapesStaySmall) {
    // Thousands of these share a frame on a software renderer.
    EXPECT_EQ(Mesh::Cube()->vertexCount(), 24u);
    EXPECT_EQ(Mesh::Cube()->triangleCount(), 12u);
    EXPECT_LE(Mesh::Sphere()->triangleCount(), 200u);
    EXPECT_LE(Mesh::Cylinder()->triangleCount(), 50u);
}

TEST(Mesh, RecalculatedNormalsOfAFlatSquarePointUp) {
    MeshPtr m = Mesh::Plane();
    for (Vector3& n : m->normals) n = Vec3::down;
    m->RecalculateNormals();
    for (const Vector3& n : m->normals) EXPECT_NEAR(glm::distance(n, Vec3::up), 0.0f, 1e-5f);
}

TEST(MeshBuilder, MergesPartsWithTheirPlacementAndColour) {
    Color red(1, 0, 0), grey(0.5f, 0.5f, 0.5f);
    MeshPtr painted = Mesh::Cube();
    painted->SetColor(Color(1, 1, 0));
    MeshBuilder b;
    b.Add(*Mesh::Cube(), {0, 0.5f, 0}, Quat::Identity(), {2, 1, 2}, red);
    b.Add(*painted, {0, 2, 0}, Quat::AngleAxis(90, Vec3::up), Vec3::one, grey);
    MeshPtr m = b.Build("tower");
    ASSERT_TRUE(m->IsValid());
    EXPECT_EQ(m->name, "tower");
    EXPECT_EQ(m->vertexCount(), 48u);
    Bounds bounds = m->bounds();
    EXPECT_NEAR(bounds.min().y, 0.0f, 1e-5f);
    EXPECT_NEAR(bounds.max().y, 2.5f, 1e-5f);
    EXPECT_NEAR(bounds.extents.x, 1.0f, 1e-5f);
    // The uncoloured part takes the tint; the coloured one is multiplied by it.
    EXPECT_EQ(m->colors[0], red);
    EXPECT_EQ(m->colors[24], Color(0.5f, 0.5f, 0, 1));
    // The turned part's normals turned with it: its +X face now faces -Z.
    MeshPtr cube = Mesh::Cube();
    for (size_t i = 0; i < 24; ++i) {
        if (cube->normals[i] == Vec3::right) {
            EXPECT_NEAR(glm::distance(m->normals[24 + i], Vec3::back), 0.0f, 1e-5f);
        }
    }
}

TEST(MeshBuilder, MirroredAndSquashedPartsKeepFacesOutward) {
    MeshBuilder b;
    b.Add(*Mesh::Sphere(0.5f, 8, 6), TRS(Vector3(0), Quat::Identity(), {-1, 0.3f, 1}));
    MeshPtr m = b.Build("mirrored");
    for (size_t t = 0; t < m->indices.size(); t += 3) {
        Vector3 a = m->vertices[m->indices[t]], p = m->vertices[m->indices[t + 1]], q = m->vertices[m->indices[t + 2]];
        EXPECT_GT(Vec3::Dot(Vec3::Cross(p - a, q - a), (a + p + q) / 3.0f), 0.0f);
    }
    // Normals of a squashed sphere lean towards its flat top, as the surface does.
    for (size_t i = 0; i < m->vertexCount(); ++i) {
        if (m->vertices[i].y > 0.1f) {
            EXPECT_GT(m->normals[i].y, 0.5f);
        }
    }
}

TEST(Mesh, AddTriangleTurnsItToItsNormalsAndDropsFlatOnes) {
    Mesh m;
    uint32_t a = m.AddVertex({0, 0, 0}, Vec3::up), b = m.AddVertex({1, 0, 0}, Vec3::up),
             c = m.AddVertex({0, 0, 1}, Vec3::up), d = m.AddVertex({2, 0, 0}, Vec3::up);
    m.AddTriangle(a, b, c);  // wound downwards: turned round
    m.AddTriangle(a, b, d);  // on one line: no area
    ASSERT_EQ(m.triangleCount(), 1u);
    Vector3 p = m.vertices[m.indices[0]], q = m.vertices[m.indices[1]], r = m.vertices[m.indices[2]];
    EXPECT_GT(Vec3::Cross(q - p, r - p).y, 0.0f);
    EXPECT_TRUE(m.IsValid());
}
