/*
 * Builds meshes from code: revolved profiles, stars, faceted copies and merged clumps. Frustum,
 * Disc, Annulus and Gem are just profiles handed to Lathe, while Gem and Rock end in Facet, which
 * replaces their smooth normals. Lathe and Star store vertices with outward normals first, because
 * Triangle reads those normals to choose the winding. Clump::Into works on finished meshes and
 * copies only the triangles worth drawing into the caller's builder.
 */
#include "models/Shapes.h"

#include <algorithm>
#include <cmath>

namespace td {

namespace {

uint32_t Vertex(Mesh& m, Vector3 p, Vector3 n, Vector2 uv) {
    m.vertices.push_back(p);
    m.normals.push_back(n);
    m.uv.push_back(uv);
    return static_cast<uint32_t>(m.vertices.size() - 1);
}

// Winds the triangle to agree with its vertex normals; drops triangles without area.
void Triangle(Mesh& m, uint32_t a, uint32_t b, uint32_t c) {
    Vector3 face = Vec3::Cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
    // The limit is on the squared cross product, so it drops areas below about 5e-8. Lathe relies
    // on this: where a ring shrinks to radius 0 one triangle of each quad vanishes, and the band
    // between two copies of a hard-edge point vanishes entirely.
    if (Vec3::SqrMagnitude(face) < 1e-14f) return;
    if (Vec3::Dot(face, m.normals[a] + m.normals[b] + m.normals[c]) < 0) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

MeshPtr Named(Mesh&& m, const char* name) {
    m.name = name;
    return std::make_shared<Mesh>(std::move(m));
}

bool Same(Vector2 a, Vector2 b) { return std::fabs(a.x - b.x) < 1e-6f && std::fabs(a.y - b.y) < 1e-6f; }

// Outward normal of the profile at point i, in (radius, height). At a hard edge (a point
// listed twice) the first copy belongs to the segment below and the second to the one above.
Vector2 ProfileNormal(const std::vector<Vector2>& p, size_t i) {
    size_t n = p.size();
    Vector2 t;
    if (i + 1 < n && Same(p[i], p[i + 1]) && i > 0)
        t = p[i] - p[i - 1];
    else if (i > 0 && Same(p[i], p[i - 1]) && i + 1 < n)
        t = p[i + 1] - p[i];
    else
        t = p[std::min(i + 1, n - 1)] - p[i == 0 ? 0 : i - 1];
    // Turns the profile's direction a quarter clockwise: a wall going up, (0, 1), gets the normal
    // (1, 0), away from the axis. The order of the points therefore decides which side is outside.
    Vector2 nrm(t.y, -t.x);
    float len = glm::length(nrm);
    // Points that coincide give no direction, so the normal falls back to straight up instead of
    // dividing by zero.
    return len > 1e-8f ? nrm / len : Vector2(0, 1);
}

// Small deterministic hash of a position, for lumps that agree at duplicated seam vertices.
float Hash(Vector3 p, unsigned seed) {
    // Rounding to thousandths absorbs the float error between the first and last column of a ring:
    // 0.3 and 0.3000001 both become 300.
    int x = static_cast<int>(std::lround(p.x * 1000)), y = static_cast<int>(std::lround(p.y * 1000)),
        z = static_cast<int>(std::lround(p.z * 1000));
    uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u ^
                 static_cast<uint32_t>(z) * 83492791u ^ (seed * 2654435761u);
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // The result runs from 0 to 0.9999 in steps of 0.0001.
    return static_cast<float>(h % 10000) / 10000.0f;
}

}  // namespace

MeshPtr Shapes::Lathe(const std::vector<Vector2>& profile, int segments) {
    segments = std::max(segments, 3);
    Mesh m;
    size_t rows = profile.size();
    // Fewer than two points give an empty mesh; this also keeps rows - 1 from being zero in the
    // texture coordinate below.
    if (rows < 2) return Named(std::move(m), "Lathe");
    for (size_t i = 0; i < rows; ++i) {
        Vector2 n2 = ProfileNormal(profile, i);
        // Runs one step past the last segment, so the seam has two vertices at the same place with
        // u = 0 and u = 1. With 8 segments each ring has 9 vertices.
        for (int s = 0; s <= segments; ++s) {
            float a = 2.0f * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
            float c = std::cos(a), sn = std::sin(a);
            Vector3 p(profile[i].x * c, profile[i].y, profile[i].x * sn);
            Vector3 n(n2.x * c, n2.y, n2.x * sn);
            Vertex(m, p, n, {static_cast<float>(s) / static_cast<float>(segments), static_cast<float>(i) / static_cast<float>(rows - 1)});
        }
    }
    uint32_t w = static_cast<uint32_t>(segments + 1);
    for (uint32_t i = 0; i + 1 < rows; ++i)
        for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
            // Corners of one quad: a and b on this ring, d and c above them. With w = 9, i = 1 and
            // s = 2 they are 11, 12, 20 and 21.
            uint32_t a = i * w + s, b = a + 1, c = a + w + 1, d = a + w;
            Triangle(m, a, b, c);
            Triangle(m, a, c, d);
        }
    return Named(std::move(m), "Lathe");
}

MeshPtr Shapes::Frustum(float bottomRadius, float topRadius, float height, int segments) {
    float h = height * 0.5f;
    // Both rims are listed twice, so the caps keep flat normals and the side its own slanted one.
    return Lathe({{0, -h}, {bottomRadius, -h}, {bottomRadius, -h}, {topRadius, h}, {topRadius, h}, {0, h}}, segments);
}

// The outer point comes first so that the profile runs inwards, which makes ProfileNormal point
// up; the reverse order would face down.
MeshPtr Shapes::Disc(float radius, int segments) { return Lathe({{radius, 0}, {0, 0}}, segments); }

MeshPtr Shapes::Annulus(float innerRadius, float outerRadius, int segments) {
    return Lathe({{outerRadius, 0}, {innerRadius, 0}}, segments);
}

MeshPtr Shapes::Star(int points, float outerRadius, float innerRadius, float thickness) {
    points = std::max(points, 3);
    Mesh m;
    int n = points * 2;
    float z = thickness * 0.5f;
    // Corners alternate between tip and notch, starting with a tip straight up. With 5 points
    // there are 10 corners, 36 degrees apart.
    auto corner = [&](int i) {
        float a = Mathf::PI * 0.5f + Mathf::PI * static_cast<float>(i) / static_cast<float>(points);
        float r = i % 2 == 0 ? outerRadius : innerRadius;
        return Vector3(r * std::cos(a), r * std::sin(a), 0);
    };
    for (float side : {-1.0f, 1.0f}) {
        Vector3 normal(0, 0, side);
        uint32_t centre = Vertex(m, {0, 0, side * z}, normal, {0.5f, 0.5f});
        uint32_t first = static_cast<uint32_t>(m.vertices.size());
        for (int i = 0; i < n; ++i) {
            Vector3 p = corner(i);
            Vertex(m, p + Vector3(0, 0, side * z), normal, {0.5f + 0.5f * p.x / outerRadius, 0.5f + 0.5f * p.y / outerRadius});
        }
        for (int i = 0; i < n; ++i) Triangle(m, centre, first + uint32_t(i), first + uint32_t((i + 1) % n));
    }
    // The rim gets its own four vertices per edge, since sharing those of the faces would round
    // off the shading.
    for (int i = 0; i < n; ++i) {
        Vector3 a = corner(i), b = corner((i + 1) % n);
        Vector3 out = Vec3::Normalize(Vec3::Cross(b - a, Vector3(0, 0, 1)));
        if (Vec3::Dot(out, (a + b) * 0.5f) < 0) out = -out;
        uint32_t v0 = Vertex(m, a + Vector3(0, 0, -z), out, {0, 0}), v1 = Vertex(m, b + Vector3(0, 0, -z), out, {1, 0});
        uint32_t v2 = Vertex(m, b + Vector3(0, 0, z), out, {1, 1}), v3 = Vertex(m, a + Vector3(0, 0, z), out, {0, 1});
        Triangle(m, v0, v1, v2);
        Triangle(m, v0, v2, v3);
    }
    return Named(std::move(m), "Star");
}

MeshPtr Shapes::Gem(float radius, float height, int sides, float waist) {
    float h = height * 0.5f;
    // The waist is a share of the height measured from the bottom: height 1 and waist 0.35 put the
    // widest ring at y = -0.15.
    float y = -h + waist * height;
    MeshPtr lathe = Lathe({{0, -h}, {radius, y}, {radius, y}, {0, h}}, sides);
    MeshPtr gem = Facet(*lathe);
    gem->name = "Gem";
    return gem;
}

MeshPtr Shapes::Rock(float radius, unsigned seed, int segments, int rings) {
    MeshPtr sphere = Mesh::Sphere(radius, segments, rings);
    for (Vector3& v : sphere->vertices) {
        // Scales each vertex by 0.78 to just under 1.12. The hash must see the position before it
        // moves, or the two copies of a seam vertex could part and open a crack.
        float k = 0.78f + 0.34f * Hash(v, seed);
        v = Vector3(v.x * k, v.y * k * 0.72f, v.z * k);
    }
    // The sphere's normals no longer fit the moved vertices; Facet computes new ones.
    MeshPtr rock = Facet(*sphere);
    rock->name = "Rock";
    return rock;
}

// Gives each triangle three vertices of its own, so no normal is shared. The normal comes from the
// winding alone, so the input must already be wound outwards. A uv or colour list that isn't empty
// needs an entry for every vertex used.
MeshPtr Shapes::Facet(const Mesh& mesh) {
    Mesh m;
    bool hasUv = !mesh.uv.empty(), hasColor = !mesh.colors.empty();
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        uint32_t idx[3] = {mesh.indices[i], mesh.indices[i + 1], mesh.indices[i + 2]};
        Vector3 n = Vec3::Normalize(Vec3::Cross(mesh.vertices[idx[1]] - mesh.vertices[idx[0]],
                                                mesh.vertices[idx[2]] - mesh.vertices[idx[0]]));
        for (uint32_t k : idx) {
            m.vertices.push_back(mesh.vertices[k]);
            m.normals.push_back(n);
            m.uv.push_back(hasUv ? mesh.uv[k] : Vector2(0));
            if (hasColor) m.colors.push_back(mesh.colors[k]);
            m.indices.push_back(static_cast<uint32_t>(m.vertices.size() - 1));
        }
    }
    m.name = mesh.name;
    return std::make_shared<Mesh>(std::move(m));
}

namespace {

// A ball drawn with as few as 8 sides and 5 rings reaches at least this share of its radius
// everywhere (its flattest faces lie 0.88 out): inside that, a point is inside the drawn ball.
constexpr float kInscribed = 0.85f;

// The longest of the matrix's three axis columns. Without shear, half of it bounds how far a ball
// of radius 0.5 reaches after placing.
float LargestScale(const Matrix4& m) {
    return std::max({glm::length(Vector3(m[0])), glm::length(Vector3(m[1])), glm::length(Vector3(m[2]))});
}

}  // namespace

void Shapes::Clump::Into(MeshBuilder& out) const {
    for (size_t i = 0; i < pieces_.size(); ++i) {
        const Piece& p = pieces_[i];
        // Pieces keep pointers to the caller's meshes, so those must live until this call. Each
        // piece is first baked into the clump's space, where it can be compared with the other
        // balls.
        MeshPtr placed = MeshBuilder().Add(*p.mesh, p.m, p.c).Build("");
        const Bounds bounds = placed->bounds();
        const float reach = glm::length(bounds.extents);
        std::vector<const Piece*> near;  // the balls that may hold some of it
        for (size_t j = 0; j < pieces_.size(); ++j) {
            const Piece& o = pieces_[j];
            // Cheap first test by distance between centres, so the corner test below runs only
            // against balls close enough to matter. Skipping j == i keeps a ball from hiding
            // itself.
            if (j != i && o.ball && glm::length(Vector3(o.m[3]) - bounds.center) < reach + 0.5f * LargestScale(o.m)) near.push_back(&o);
        }
        auto inside = [&](Vector3 v) {
            // Taking the point back into the ball's own space makes one length test do for
            // stretched balls too. The limit is 0.425, not 0.5, because the drawn ball's flat
            // faces lie inside the true sphere.
            for (const Piece* o : near)
                if (glm::length(Vector3(o->inv * Vector4(v, 1.0f))) < 0.5f * kInscribed) return true;
            return false;
        };
        Mesh kept;
        // Maps a placed vertex to its place in kept, with -1 for not copied yet, so triangles that
        // shared a vertex still share it.
        std::vector<int64_t> index(placed->vertices.size(), -1);
        for (size_t t = 0; t + 2 < placed->indices.size(); t += 3) {
            const uint32_t* tri = &placed->indices[t];
            if (inside(placed->vertices[tri[0]]) && inside(placed->vertices[tri[1]]) && inside(placed->vertices[tri[2]])) continue;
            for (int k = 0; k < 3; ++k) {
                int64_t& at = index[tri[k]];
                if (at < 0) {
                    at = static_cast<int64_t>(kept.vertices.size());
                    kept.vertices.push_back(placed->vertices[tri[k]]);
                    kept.normals.push_back(placed->normals[tri[k]]);
                    kept.uv.push_back(placed->uv[tri[k]]);
                    kept.colors.push_back(placed->colors[tri[k]]);
                }
                kept.indices.push_back(static_cast<uint32_t>(at));
            }
        }
        out.Add(kept);
    }
}

Matrix4 Shapes::Between(Vector3 a, Vector3 b, float thickness) {
    Vector3 d = b - a;
    float len = Vec3::Magnitude(d);
    // Points that nearly coincide have no direction to turn to, so the shape stays upright. From
    // (0, 0, 0) to (0, 2, 0) with thickness 0.1 the centre is (0, 1, 0) and the scale (0.1, 2,
    // 0.1).
    Quaternion q = len > 1e-6f ? Quat::FromToRotation(Vec3::up, d / len) : Quat::Identity();
    return TRS((a + b) * 0.5f, q, Vector3(thickness, len, thickness));
}

}  // namespace td
