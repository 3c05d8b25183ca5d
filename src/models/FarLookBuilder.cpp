#include "models/FarLookBuilder.h"

#include "models/ArtKit.h"

#include <algorithm>
#include <cmath>

namespace td {

namespace {

// How far `m` stretches a shape's round cross-section (about its Y axis; a ball's in every
// direction): a long thin tube needs the sides of its thickness, not of its length.
float RoundScale(const Matrix4& m, bool ball) {
    float across = std::max(glm::length(Vector3(m[0])), glm::length(Vector3(m[2])));
    return ball ? std::max(across, glm::length(Vector3(m[1]))) : across;
}

constexpr int kBallSides = ArtKit::kBallSides, kBallRings = ArtKit::kBallRings, kCylinderSides = ArtKit::kCylinderSides,
              kConeSides = ArtKit::kConeSides, kRingSides = ArtKit::kRingSides, kRingTube = ArtKit::kRingTubeSides;
constexpr float kRingTubeRadius = ArtKit::kRingTube;
// Parts that are not one of the art kit's unit shapes.
constexpr int kFixed = -1, kRound = -2;

const Mesh& UnitMesh(FarLookBuilder::Unit u) {
    switch (u) {
        case FarLookBuilder::Unit::Ball: return ArtKit::Ball();
        case FarLookBuilder::Unit::Cylinder: return ArtKit::Cylinder();
        case FarLookBuilder::Unit::Cone: return ArtKit::Cone();
        case FarLookBuilder::Unit::Ring: break;
    }
    return ArtKit::Ring();
}

int UnitSides(FarLookBuilder::Unit u) {
    switch (u) {
        case FarLookBuilder::Unit::Ball: return kBallSides;
        case FarLookBuilder::Unit::Cylinder: return kCylinderSides;
        case FarLookBuilder::Unit::Cone: return kConeSides;
        case FarLookBuilder::Unit::Ring: break;
    }
    return kRingSides;
}

}  // namespace

int FarLookBuilder::SidesFor(float pixels, int least, int most) {
    // A chord of n sides strays r (1 - cos(pi / n)) from its circle.
    int n = pixels <= 0.5f ? least : static_cast<int>(std::ceil(Mathf::PI / std::acos(1.0f - 0.5f / pixels)));
    return std::clamp(n, least, std::max(least, most));
}

FarLookBuilder& FarLookBuilder::Add(Unit shape, const Matrix4& m, Color c) {
    parts_.push_back({static_cast<int>(shape), &UnitMesh(shape), nullptr, UnitSides(shape), 0.5f, m, c});
    return *this;
}
FarLookBuilder& FarLookBuilder::Round(RoundShape make, int segments, float radius, const Matrix4& m, Color c) {
    parts_.push_back({kRound, nullptr, std::move(make), segments, radius, m, c});
    return *this;
}
FarLookBuilder& FarLookBuilder::Add(const Mesh& mesh, const Matrix4& m, Color c) {
    parts_.push_back({kFixed, &mesh, nullptr, 0, 0, m, c});
    return *this;
}
FarLookBuilder& FarLookBuilder::Add(MeshPtr mesh, const Matrix4& m, Color c) {
    kept_.push_back(std::move(mesh));
    return Add(*kept_.back(), m, c);
}

MeshPtr FarLookBuilder::Build(const std::string& name) const {
    MeshBuilder near;
    for (const PartShape& p : parts_) {
        if (p.fixed) near.Add(*p.fixed, p.m, p.c);
        else near.Add(*p.make(p.segments), p.m, p.c);
    }
    MeshPtr mesh = near.Build(name);
    // The far look is drawn while the whole mesh is under kCoarseBelowPixels in radius on
    // screen: that bounds the pixels a unit of the mesh can cover.
    float reach = glm::length(mesh->bounds().extents);
    if (reach <= 0) return mesh;
    const float perUnit = Mesh::kCoarseBelowPixels / reach;
    MeshBuilder far;
    for (const PartShape& p : parts_) {
        // A ring keeps the sides of its largest axis: a thick band round an orb showed its
        // corners over the orb with fewer.
        const float pixels = p.radius * RoundScale(p.m, p.kind == int(Unit::Ball) || p.kind == int(Unit::Ring)) * perUnit;
        const int sides = SidesFor(pixels, 4, p.segments);
        MeshPtr coarse;
        switch (p.kind) {
            case kFixed: break;
            case kRound: coarse = p.make(sides); break;
            case int(Unit::Ball):
                if (sides < kBallSides) coarse = Mesh::Sphere(0.5f, sides, std::max(3, (sides * kBallRings + kBallSides - 1) / kBallSides));
                break;
            case int(Unit::Cylinder):
                if (sides < kCylinderSides) coarse = Mesh::Cylinder(0.5f, 1, sides);
                break;
            case int(Unit::Cone):
                if (sides < kConeSides) coarse = Mesh::Cone(0.5f, 1, sides);
                break;
            case int(Unit::Ring): {
                // The tube's section spans the ring's radius and its height.
                const int tube = SidesFor(kRingTubeRadius * RoundScale(p.m, true) * perUnit, 3, kRingTube);
                if (sides < kRingSides || tube < kRingTube) coarse = Mesh::Torus(0.5f, kRingTubeRadius, sides, tube);
                break;
            }
        }
        if (coarse) far.Add(*coarse, p.m, p.c);
        else if (p.fixed) far.Add(*p.fixed, p.m, p.c);
        else far.Add(*p.make(p.segments), p.m, p.c);
    }
    MeshPtr farLook = far.Build(name + "_far");
    if (farLook->triangleCount() < mesh->triangleCount()) mesh->coarse = farLook;
    return mesh;
}

}  // namespace td
