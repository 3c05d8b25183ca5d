// Triangle meshes, the procedural shapes the game's art is built from, and a builder that
// merges shapes into one mesh.
//
//   MeshBuilder b;
//   b.Add(*Mesh::Cylinder(0.4f, 0.6f, 12), TRS({0, 0.3f, 0}, Quat::Identity(), Vec3::one), Color::Hex(0x8a8f98));
//   b.Add(*Mesh::Sphere(0.3f, 10, 6), TRS({0, 0.8f, 0}, Quat::Identity(), Vec3::one), Color::Hex(0xd04040));
//   MeshPtr tower = b.Build("tower");
//
// Every shape is centred on the origin (a box of size 1 spans -0.5..0.5) with its axis along
// +Y. Triangles wind so that Vec3::Cross(b - a, c - a) points out of the surface (the world is
// left-handed, so seen from outside they run clockwise). Shapes are low-poly on purpose: a
// scene holds thousands of them and the software renderer pays per vertex.
//
// Meshes are shared through MeshPtr; after changing the arrays call Apply() so the renderer
// uploads them again.
#pragma once

#include "engine/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace td {

// Axis-aligned box by centre and half sizes.
struct Bounds {
    Vector3 center{0};
    Vector3 extents{0};
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    Vector3 size() const { return extents * 2.0f; }
    void Encapsulate(Vector3 p);
};

class Mesh;
using MeshPtr = std::shared_ptr<Mesh>;

class Mesh {
public:
    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;   // one per vertex
    std::vector<Vector2> uv;        // one per vertex, or empty
    std::vector<Color> colors;      // one per vertex, or empty for white
    std::vector<uint32_t> indices;  // three per triangle
    // Optional cheaper stand-in with the same look from afar: the renderer draws it while the
    // mesh covers only a few dozen pixels (a crowd at board distance), its bounding box's
    // half diagonal less than kCoarseBelowPixels on screen, and the stand-in's own stand-in,
    // if it has one, below kTinyBelowPixels. A monster at board distance is about 15 pixels
    // across, the next-round portrait shows one at 80.
    MeshPtr coarse;
    static constexpr float kCoarseBelowPixels = 24.0f, kTinyBelowPixels = 20.0f;

    size_t vertexCount() const { return vertices.size(); }
    size_t triangleCount() const { return indices.size() / 3; }
    // Kept until the next Apply().
    Bounds bounds() const;
    // Face-weighted smooth normals from the triangles.
    void RecalculateNormals();
    // Paints every vertex one colour.
    void SetColor(Color c);
    // True when the arrays agree in length and every index is in range.
    bool IsValid() const;
    // Building blocks for shapes of one's own: a vertex (its index back), and a triangle
    // wound to agree with its vertices' normals (left out when it has no area).
    uint32_t AddVertex(Vector3 position, Vector3 normal, Vector2 uv = Vector2(0));
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
    void Apply() { ++version_; }
    uint64_t version() const { return version_; }

    // Box of the given size, flat-shaded, uvs 0..1 on every face.
    static MeshPtr Cube(float size = 1.0f);
    static MeshPtr Box(Vector3 size);
    // A flat square in the XZ plane facing +Y.
    static MeshPtr Plane(float width = 1.0f, float depth = 1.0f);
    // A flat square in the XY plane facing -Z (towards a camera that looks along +Z).
    static MeshPtr Quad(float width = 1.0f, float height = 1.0f);
    // UV sphere with `segments` around and `rings` from pole to pole (at least 3 and 2).
    static MeshPtr Sphere(float radius = 0.5f, int segments = 12, int rings = 8);
    // Capped cylinder, height along Y; flat caps, smooth sides.
    static MeshPtr Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 12);
    // Cone from a base disc at -height/2 to its tip at +height/2.
    static MeshPtr Cone(float radius = 0.5f, float height = 1.0f, int segments = 12);
    // Cylinder with hemispherical ends; `height` is the whole length, at least 2 * radius.
    static MeshPtr Capsule(float radius = 0.5f, float height = 2.0f, int segments = 12, int capRings = 3);
    // Ring in the XZ plane: `radius` to the tube's centre, `tube` the tube's radius.
    static MeshPtr Torus(float radius = 0.5f, float tube = 0.15f, int segments = 16, int sides = 8);

private:
    uint64_t version_ = 1;
    mutable Bounds bounds_;
    mutable uint64_t bounds_version_ = 0;
};

// Merges meshes with transforms (and optional colours) into one mesh, so a model made of
// many parts costs one draw.
class MeshBuilder {
public:
    // Appends `part` placed by `transform`; normals follow the transform (inverse transpose).
    // A part without colours takes `tint`; a part with colours is multiplied by it.
    MeshBuilder& Add(const Mesh& part, const Matrix4& transform = Matrix4(1.0f), Color tint = Color::White());
    MeshBuilder& Add(const Mesh& part, Vector3 position, const Quaternion& rotation = Quat::Identity(),
                     Vector3 scale = Vec3::one, Color tint = Color::White());
    bool empty() const { return mesh_.vertices.empty(); }
    MeshPtr Build(std::string name) const;

private:
    Mesh mesh_;
};

}  // namespace td
