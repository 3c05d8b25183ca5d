// A mesh and its far look from the same shapes: round shapes (balls, cylinders, cones, rings,
// lathed profiles) are kept as they are added, and the far look builds each with only the
// sides it needs to stay round at the largest size the renderer draws a far look
// (Mesh::kCoarseBelowPixels in radius for the whole mesh); other parts are the same in both.
//
//   FarLookBuilder b;
//   b.Add(FarLookBuilder::Unit::Ball, TRS({0, 0.2f, 0}, Quat::Identity(), Vector3(0.1f)), kGold);
//   b.Round([](int n) { return Shapes::Frustum(0.1f, 0.08f, 0.2f, n); }, 14, 0.1f, Matrix4(1), kDark);
//   MeshPtr head = b.Build("head");   // head->coarse is the far look, when it is cheaper
#pragma once

#include "engine/Mesh.h"

#include <functional>
#include <string>
#include <vector>

namespace td {

class FarLookBuilder {
public:
    // A shape of `segments` sides round its Y axis, widest at `radius` (in its own units).
    using RoundShape = std::function<MeshPtr(int segments)>;

    // The art kit's unit shapes, placed by `m`.
    enum class Unit { Ball, Cylinder, Cone, Ring };
    FarLookBuilder& Add(Unit shape, const Matrix4& m, Color c);
    FarLookBuilder& Round(RoundShape make, int segments, float radius, const Matrix4& m, Color c);
    // A part drawn the same near and far.
    FarLookBuilder& Add(const Mesh& mesh, const Matrix4& m, Color c);  // `mesh` outlives the builder
    FarLookBuilder& Add(MeshPtr mesh, const Matrix4& m, Color c);       // kept by the builder
    template <typename Shape>
    FarLookBuilder& Add(const Shape& shape, Vector3 position, const Quaternion& rotation, Vector3 scale, Color c) {
        return Add(shape, TRS(position, rotation, scale), c);
    }
    bool empty() const { return parts_.empty(); }
    // The mesh, with its far look as `coarse` when that one has fewer triangles.
    MeshPtr Build(const std::string& name) const;

    // The sides a circle `pixels` in radius needs to stray less than half a pixel from round,
    // at least `least` and at most `most`.
    static int SidesFor(float pixels, int least, int most);

private:
    struct PartShape {
        int kind;  // a Unit, or one of the two below
        const Mesh* fixed;  // the near look's shape (and the far one's, for a fixed part)
        RoundShape make;
        int segments;
        float radius;
        Matrix4 m;
        Color c;
    };
    std::vector<PartShape> parts_;
    std::vector<MeshPtr> kept_;
};

}  // namespace td
