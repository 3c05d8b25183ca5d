// Procedural shapes and the mesh builder.
#include "engine/Mesh.h"

#include <algorithm>

namespace td {

// A box at centre 0 with half size 1 that takes in x = 3 spans -1..3, so the centre moves to 1 and
// the half size grows to 2. A default Bounds already holds the origin.
void Bounds::Encapsulate(Vector3 p) {
    Vector3 lo = glm::min(min(), p), hi = glm::max(max(), p);
    center = (lo + hi) * 0.5f;
    extents = (hi - lo) * 0.5f;
}

Bounds Mesh::bounds() const {
    // Versions start at 1 and the cached one at 0, so the first call computes. Vertex edits are
    // not seen until Apply() raises the version. An empty mesh gives a zero box at the origin.
    if (bounds_version_ == version_) return bounds_;
    Bounds b;
    if (!vertices.empty()) {
        Vector3 lo = vertices[0], hi = vertices[0];
        for (const Vector3& v : vertices) {
            lo = glm::min(lo, v);
            hi = glm::max(hi, v);
        }
        b = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
    }
    bounds_ = b;
    bounds_version_ = version_;
    return b;
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3(0));
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        // The cross product is twice the triangle's area long, so adding it unnormalised lets
        // larger faces weigh more at shared vertices.
        Vector3 n = Vec3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vector3& n : normals) n = Vec3::Normalize(n);
}

void Mesh::SetColor(Color c) { colors.assign(vertices.size(), c); }

bool Mesh::IsValid() const {
    size_t n = vertices.size();
    if (normals.size() != n || (!uv.empty() && uv.size() != n) || (!colors.empty() && colors.size() != n)) return false;
    if (indices.size() % 3 != 0) return false;
    return std::all_of(indices.begin(), indices.end(), [n](uint32_t i) { return i < n; });
}

uint32_t Mesh::AddVertex(Vector3 position, Vector3 normal, Vector2 texcoord) {
    // The colors array is not extended, so on a mesh that already has colours call SetColor again
    // after adding vertices, or IsValid() fails.
    vertices.push_back(position);
    normals.push_back(normal);
    uv.push_back(texcoord);
    return static_cast<uint32_t>(vertices.size() - 1);
}

// Triangles without area (at the poles of a sphere) are left out.
void Mesh::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    // The three vertices must already be added, as the indices are used unchecked. A cross product
    // shorter than about 1e-7 counts as no area.
    Vector3 face = Vec3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
    if (Vec3::SqrMagnitude(face) < 1e-14f) return;
    Vector3 outward = normals[a] + normals[b] + normals[c];
    // Callers may list the corners in either direction: a face pointing against the sum of its
    // vertex normals gets two corners swapped.
    if (Vec3::Dot(face, outward) < 0) std::swap(b, c);
    indices.insert(indices.end(), {a, b, c});
}

namespace {

// The corners go round the edge. Each half is checked for area separately, so a quad pinched to a
// triangle at a pole adds one triangle, not two.
void AddQuad(Mesh& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    m.AddTriangle(a, b, c);
    m.AddTriangle(a, c, d);
}

// A (rows + 1) x (cols + 1) grid of vertices from `at(row, col)`, joined into quads. The last
// column repeats the first so the texture seam has its own uvs.
template <class F>
void AddGrid(Mesh& m, int rows, int cols, F at) {
    uint32_t base = static_cast<uint32_t>(m.vertices.size());
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= cols; ++c) {
            Vector3 p, n;
            at(r, c, p, n);
            m.AddVertex(p, n, {float(c) / float(cols), 1.0f - float(r) / float(rows)});
        }
    // A row holds cols + 1 vertices: with 12 columns, idx(2, 3) is base + 29.
    auto idx = [&](int r, int c) { return base + uint32_t(r * (cols + 1) + c); };
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) AddQuad(m, idx(r, c), idx(r + 1, c), idx(r + 1, c + 1), idx(r, c + 1));
}

// A flat disc of `segments` at height y facing `up` (+1) or down (-1).
void AddDisc(Mesh& m, float radius, float y, float up, int segments) {
    Vector3 n{0, up, 0};
    // The disc has its own vertices with vertical normals, which keeps the rim a hard edge where
    // it meets a curved side.
    uint32_t centre = m.AddVertex({0, y, 0}, n, {0.5f, 0.5f});
    uint32_t first = static_cast<uint32_t>(m.vertices.size());
    for (int i = 0; i < segments; ++i) {
        float t = 2.0f * Mathf::PI * float(i) / float(segments);
        float c = std::cos(t), s = std::sin(t);
        m.AddVertex({radius * c, y, radius * s}, n, {0.5f + 0.5f * c, 0.5f + 0.5f * s});
    }
    // The remainder joins the last rim vertex back to the first; the uvs are a flat projection, so
    // no seam vertex is needed.
    for (int i = 0; i < segments; ++i)
        m.AddTriangle(centre, first + uint32_t(i), first + uint32_t((i + 1) % segments));
}

Vector3 Around(float angle) { return {std::cos(angle), 0, std::sin(angle)}; }

MeshPtr Named(Mesh&& m, const char* name) {
    m.name = name;
    return std::make_shared<Mesh>(std::move(m));
}

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

MeshPtr Mesh::Cube(float size) { return Box(Vector3(size)); }

MeshPtr Mesh::Box(Vector3 size) {
    // Each face: normal n and two edge directions u, v with Cross(u, v) = n.
    struct Face {
        Vector3 n, u, v;
    };
    const Face faces[6] = {{Vec3::right, Vec3::up, Vec3::forward},   {Vec3::left, Vec3::forward, Vec3::up},
                           {Vec3::up, Vec3::forward, Vec3::right},   {Vec3::down, Vec3::right, Vec3::forward},
                           {Vec3::forward, Vec3::right, Vec3::up},   {Vec3::back, Vec3::up, Vec3::right}};
    Mesh m;
    Vector3 h = size * 0.5f;
    for (const Face& f : faces) {
        // The half size applies per component: for size (2, 4, 6) the right face starts at (1, -1,
        // -1) * (1, 2, 3) = (1, -2, -3). Four vertices per face keep the shading flat.
        uint32_t a = m.AddVertex((f.n - f.u - f.v) * h, f.n, {0, 0});
        uint32_t b = m.AddVertex((f.n + f.u - f.v) * h, f.n, {1, 0});
        uint32_t c = m.AddVertex((f.n + f.u + f.v) * h, f.n, {1, 1});
        uint32_t d = m.AddVertex((f.n - f.u + f.v) * h, f.n, {0, 1});
        AddQuad(m, a, b, c, d);
    }
    return Named(std::move(m), "Box");
}

MeshPtr Mesh::Plane(float width, float depth) {
    Mesh m;
    float x = width * 0.5f, z = depth * 0.5f;
    uint32_t a = m.AddVertex({-x, 0, -z}, Vec3::up, {0, 0});
    uint32_t b = m.AddVertex({x, 0, -z}, Vec3::up, {1, 0});
    uint32_t c = m.AddVertex({x, 0, z}, Vec3::up, {1, 1});
    uint32_t d = m.AddVertex({-x, 0, z}, Vec3::up, {0, 1});
    // Listed in this order the corners face down, so AddTriangle swaps two of them to match the up
    // normals.
    AddQuad(m, a, b, c, d);
    return Named(std::move(m), "Plane");
}

MeshPtr Mesh::Quad(float width, float height) {
    Mesh m;
    float x = width * 0.5f, y = height * 0.5f;
    uint32_t a = m.AddVertex({-x, -y, 0}, Vec3::back, {0, 0});
    uint32_t b = m.AddVertex({x, -y, 0}, Vec3::back, {1, 0});
    uint32_t c = m.AddVertex({x, y, 0}, Vec3::back, {1, 1});
    uint32_t d = m.AddVertex({-x, y, 0}, Vec3::back, {0, 1});
    AddQuad(m, a, b, c, d);
    return Named(std::move(m), "Quad");
}

MeshPtr Mesh::Sphere(float radius, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    Mesh m;
    AddGrid(m, rings, segments, [&](int r, int c, Vector3& p, Vector3& n) {
        // phi runs from 0 at the top pole to 180 degrees at the bottom. The default 12 segments
        // and 8 rings give 117 vertices and 168 triangles, as the 24 pole quads add one each.
        float phi = Mathf::PI * float(r) / float(rings);
        float theta = 2.0f * Mathf::PI * float(c) / float(segments);
        n = Around(theta) * std::sin(phi) + Vec3::up * std::cos(phi);
        p = n * radius;
    });
    return Named(std::move(m), "Sphere");
}

MeshPtr Mesh::Cylinder(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    Mesh m;
    float h = height * 0.5f;
    AddGrid(m, 1, segments, [&](int r, int c, Vector3& p, Vector3& n) {
        n = Around(2.0f * Mathf::PI * float(c) / float(segments));
        p = n * radius + Vec3::up * (r == 0 ? h : -h);
    });
    AddDisc(m, radius, h, 1.0f, segments);
    AddDisc(m, radius, -h, -1.0f, segments);
    return Named(std::move(m), "Cylinder");
}

MeshPtr Mesh::Cone(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    Mesh m;
    float h = height * 0.5f;
    // Side normals lean up by the slope; the tip row repeats per segment so each face keeps
    // its own direction there.
    float len = std::sqrt(height * height + radius * radius);
    AddGrid(m, 1, segments, [&](int r, int c, Vector3& p, Vector3& n) {
        // With 8 segments the tip copy of column 0 is turned to 22.5 degrees, midway between its
        // face's base corners at 0 and 45.
        float theta = 2.0f * Mathf::PI * (float(c) + (r == 0 ? 0.5f : 0.0f)) / float(segments);
        Vector3 out = Around(theta);
        // For radius 3 and height 4 the normal is 0.8 out and 0.6 up, at right angles to the side
        // line going 3 out and 4 down (2.4 - 2.4 = 0).
        n = Vec3::Normalize(out * (height / len) + Vec3::up * (radius / len));
        p = r == 0 ? Vec3::up * h : out * radius + Vec3::down * h;
    });
    AddDisc(m, radius, -h, -1.0f, segments);
    return Named(std::move(m), "Cone");
}

MeshPtr Mesh::Capsule(float radius, float height, int segments, int capRings) {
    segments = std::max(segments, 3);
    capRings = std::max(capRings, 1);
    // Half the length of the straight part: 0.5 for the default radius and height. A height under
    // 2 * radius gives 0, which leaves a sphere.
    float offset = std::max(height * 0.5f - radius, 0.0f);
    Mesh m;
    // A sphere cut at its equator, the halves pushed apart; the band between them is the
    // cylinder part.
    int rows = 2 * capRings + 1;
    AddGrid(m, rows, segments, [&](int r, int c, Vector3& p, Vector3& n) {
        bool top = r <= capRings;
        // With capRings 3, rows 3 and 4 both land on the equator, one raised and one lowered by
        // offset, and row 7 reaches the bottom pole. At offset 0 the band between them has no area
        // and is left out.
        float phi = Mathf::PI * 0.5f * float(top ? r : r - 1) / float(capRings);
        float theta = 2.0f * Mathf::PI * float(c) / float(segments);
        n = Around(theta) * std::sin(phi) + Vec3::up * std::cos(phi);
        p = n * radius + Vec3::up * (top ? offset : -offset);
    });
    return Named(std::move(m), "Capsule");
}

MeshPtr Mesh::Torus(float radius, float tube, int segments, int sides) {
    segments = std::max(segments, 3);
    sides = std::max(sides, 3);
    Mesh m;
    AddGrid(m, sides, segments, [&](int r, int c, Vector3& p, Vector3& n) {
        float u = 2.0f * Mathf::PI * float(c) / float(segments);
        float v = 2.0f * Mathf::PI * float(r) / float(sides);
        Vector3 ring = Around(u);
        // v = 0 faces away from the ring's centre and a quarter turn faces up. The last row
        // repeats row 0, so the texture has a seam this way round too.
        n = ring * std::cos(v) + Vec3::up * std::sin(v);
        p = ring * radius + n * tube;
    });
    return Named(std::move(m), "Torus");
}

namespace {
// Makes room for `more` elements at the end of `v` (growing by at least half, so that many
// small parts still cost amortised constant time) and returns where they start.
template <class T>
T* Grow(std::vector<T>& v, size_t more) {
    const size_t at = v.size();
    // A full vector of 100 asked for 10 more reserves 150. The returned pointer holds only until
    // the same vector has to reallocate again.
    if (at + more > v.capacity()) v.reserve(std::max(at + more, v.capacity() + v.capacity() / 2));
    v.resize(at + more);
    return v.data() + at;
}
}  // namespace

MeshBuilder& MeshBuilder::Add(const Mesh& part, const Matrix4& transform, Color tint) {
    // Taken before the vertex array grows, since the part's indices shift by the count already
    // present.
    uint32_t base = static_cast<uint32_t>(mesh_.vertices.size());
    glm::mat3 linear(transform);
    // Under uneven scale the plain matrix would tilt normals off the surface. The inverse needs a
    // transform that flattens no axis.
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    bool mirrored = glm::determinant(linear) < 0;
    const size_t n = part.vertices.size();
    Vector3* vertices = Grow(mesh_.vertices, n);
    Vector3* normals = Grow(mesh_.normals, n);
    Vector2* uv = Grow(mesh_.uv, n);
    Color* colors = Grow(mesh_.colors, n);
    for (size_t i = 0; i < n; ++i) {
        vertices[i] = Vector3(transform * Vector4(part.vertices[i], 1.0f));
        // The part must have one normal per vertex; missing uvs and colours are filled in, so the
        // merged arrays stay equally long.
        normals[i] = Vec3::Normalize(normalMatrix * part.normals[i]);
        uv[i] = part.uv.empty() ? Vector2(0) : part.uv[i];
        colors[i] = part.colors.empty() ? tint : Multiply(part.colors[i], tint);
    }
    const size_t triangles = part.indices.size() / 3;
    uint32_t* out = Grow(mesh_.indices, 3 * triangles);
    for (size_t i = 0; i < 3 * triangles; i += 3) {
        uint32_t a = base + part.indices[i], b = base + part.indices[i + 1], c = base + part.indices[i + 2];
        // A mirroring transform turns the winding inside out; swap to keep faces outward.
        if (mirrored) std::swap(b, c);
        out[i] = a, out[i + 1] = b, out[i + 2] = c;
    }
    return *this;
}

MeshBuilder& MeshBuilder::Add(const Mesh& part, Vector3 position, const Quaternion& rotation, Vector3 scale,
                              Color tint) {
    return Add(part, TRS(position, rotation, scale), tint);
}

MeshPtr MeshBuilder::Build(std::string name) const {
    // Copies the arrays, so the builder can take further parts without touching meshes already
    // built.
    auto m = std::make_shared<Mesh>(mesh_);
    m->name = std::move(name);
    return m;
}

}  // namespace td
