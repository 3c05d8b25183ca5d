// Mesh upload and lifetime.
#include "render/MeshCache.h"

#include "render/ShaderSources.h"

#include <unordered_map>
#include <vector>

namespace td {

namespace {

// The map key is a bare address, so the weak pointer records which Mesh the buffers belong to
// without keeping that Mesh alive.
struct Entry {
    std::weak_ptr<Mesh> mesh;
    GpuMesh gpu;
    uint64_t version = 0;
    bool valid = false;
};

std::unordered_map<const Mesh*, Entry>& Entries() {
    static std::unordered_map<const Mesh*, Entry> entries;
    return entries;
}

// Resetting the entry also sets its version to 0 and drops the weak pointer, so Get links and
// uploads afresh.
void Free(Entry& e) {
    if (e.gpu.vao) glDeleteVertexArrays(1, &e.gpu.vao);
    if (e.gpu.vertex_buffer) glDeleteBuffers(1, &e.gpu.vertex_buffer);
    if (e.gpu.index_buffer) glDeleteBuffers(1, &e.gpu.index_buffer);
    e = Entry{};
}

constexpr int kFloats = MeshCache::kVertexFloats;

void Upload(Entry& e, const Mesh& m) {
    // Recorded before the validity check, so a mesh that fails it is not tried again until its
    // version changes.
    e.version = m.version();
    e.valid = m.IsValid() && !m.indices.empty();
    if (!e.valid) return;
    std::vector<float> data;
    data.reserve(m.vertices.size() * kFloats);
    for (size_t i = 0; i < m.vertices.size(); ++i) {
        Vector2 uv = m.uv.empty() ? Vector2(0) : m.uv[i];
        Color c = m.colors.empty() ? Color::White() : m.colors[i];
        const Vector3 &p = m.vertices[i], &n = m.normals[i];
        // This order has to match the offsets in PointAttributes, and its 12 values kVertexFloats.
        data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y, c.r, c.g, c.b, c.a});
    }
    // A later upload reuses the same names and only replaces the buffers' contents.
    if (!e.gpu.vao) {
        glGenVertexArrays(1, &e.gpu.vao);
        glGenBuffers(1, &e.gpu.vertex_buffer);
        glGenBuffers(1, &e.gpu.index_buffer);
    }
    glBindVertexArray(e.gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, e.gpu.vertex_buffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    // The vertex array remembers this binding, so it must be bound first; drawing then needs only
    // the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.gpu.index_buffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(m.indices.size() * sizeof(uint32_t)), m.indices.data(),
                 GL_STATIC_DRAW);
    MeshCache::PointAttributes();
    glBindVertexArray(0);
    e.gpu.index_count = GLsizei(m.indices.size());
}

}  // namespace

const GpuMesh* MeshCache::Get(const MeshPtr& mesh) {
    if (!mesh) return nullptr;
    Entry& e = Entries()[mesh.get()];
    // A new Mesh can get the address of a destroyed one before Collect runs; the old buffers are
    // then freed instead of being drawn for it.
    if (e.gpu.vao && e.mesh.lock() != mesh) Free(e);
    if (e.mesh.expired()) e.mesh = mesh;
    if (e.version != mesh->version()) Upload(e, *mesh);
    // The pointer survives later insertions, as unordered_map does not move its elements, but not
    // the erasing of this entry by Collect or ReleaseAll.
    return e.valid ? &e.gpu : nullptr;
}

void MeshCache::PointAttributes() {
    // 12 floats of 4 bytes make 48 bytes a vertex; colour, at float 8, starts at byte 32.
    const GLsizei stride = kFloats * sizeof(float);
    auto attrib = [&](GLuint loc, GLint size, int offset) {
        glEnableVertexAttribArray(loc);
        glVertexAttribPointer(loc, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset * sizeof(float)));
    };
    attrib(shaders::kPosition, 3, 0);
    attrib(shaders::kNormal, 3, 3);
    attrib(shaders::kUv, 2, 6);
    attrib(shaders::kColor, 4, 8);
}

void MeshCache::Collect() {
    auto& map = Entries();
    for (auto it = map.begin(); it != map.end();) {
        if (it->second.mesh.expired()) {
            Free(it->second);
            it = map.erase(it);
        } else {
            ++it;
        }
    }
}

void MeshCache::ReleaseAll() {
    for (auto& [_, e] : Entries()) Free(e);
    Entries().clear();
}

}  // namespace td
