/*
 * Bakes the copies of a mesh into world-space vertices held in two CPU vectors, then uploads both
 * as one stream and draws ranges of it. Add appends a batch through Append and Place and returns
 * where its indices lie; that range holds until Clear empties the vectors. Upload must come after
 * the last Add and before Draw, since Draw reads the GL buffers and not the vectors.
 */
#include "render/FlatBatches.h"

#include "render/MeshCache.h"
#include "render/ShaderSources.h"

#include <algorithm>

namespace td {

bool FlatBatches::Init() {
    array_.Create();
    // Create leaves the vertex array and its vertex buffer bound, which is what the attribute
    // pointers set here attach to.
    MeshCache::PointAttributes();
    glBindVertexArray(0);
    return array_.vao != 0;
}

void FlatBatches::Release() { array_.Release(); }

void FlatBatches::Clear() {
    vertex_data_.clear();
    index_data_.clear();
}

void FlatBatches::Place(const float* m, Vector3 p, Vector3 n, Vector2 uv, Color c, float* out) {
    const Vector3 c0(m[0], m[1], m[2]), c1(m[4], m[5], m[6]), c2(m[8], m[9], m[10]), c3(m[12], m[13], m[14]);
    const Vector3 world = c0 * p.x + c1 * p.y + c2 * p.z + c3;
    // The inverse transpose up to scale (and the normalisation takes the scale away); a mirrored
    // copy turns its normals back out.
    const Vector3 x = glm::cross(c1, c2), y = glm::cross(c2, c0), z = glm::cross(c0, c1);
    // The sign of the determinant. With x scaled by -1, normal (0,1,0) comes out of the cross
    // products as (0,-1,0), and the factor -1 restores it.
    const float handedness = glm::dot(z, c2) < 0.0f ? -1.0f : 1.0f;
    Vector3 normal = (x * n.x + y * n.y + z * n.z) * handedness;
    const float length = glm::length(normal);
    // A copy flattened to nothing gives a zero normal, which stays zero instead of becoming NaN.
    if (length > 0) normal /= length;
    const float* tint = m + 16;
    const float v[kVertexFloats] = {world.x, world.y,  world.z,  normal.x,      normal.y,      normal.z,
                                    uv.x,    uv.y,     c.r * tint[0], c.g * tint[1], c.b * tint[2], c.a * tint[3]};
    std::copy(v, v + kVertexFloats, out);
}

void FlatBatches::Append(const Mesh& mesh, const float* instance, std::vector<float>& vertices, std::vector<uint32_t>& indices) {
    const size_t n = mesh.vertexCount();
    const bool hasUv = mesh.uv.size() == n, hasColor = mesh.colors.size() == n;
    const uint32_t base = uint32_t(vertices.size() / kVertexFloats);
    vertices.resize(vertices.size() + n * kVertexFloats);
    // Taken after the resize, which may move the storage.
    float* out = vertices.data() + size_t(base) * kVertexFloats;
    for (size_t i = 0; i < n; ++i, out += kVertexFloats)
        Place(instance, mesh.vertices[i], mesh.normals[i], hasUv ? mesh.uv[i] : Vector2(0), hasColor ? mesh.colors[i] : Color::White(),
              out);
    // Mesh indices count from the mesh's own first vertex: with 24 vertices already in the stream,
    // index 2 becomes 26.
    for (uint32_t index : mesh.indices) indices.push_back(base + index);
}

FlatBatches::Range FlatBatches::Add(const Mesh& mesh, const float* instances, size_t copies) {
    Range r{index_data_.size(), GLsizei(mesh.indices.size() * copies)};
    for (size_t k = 0; k < copies; ++k) Append(mesh, instances + k * kInstanceFloats, vertex_data_, index_data_);
    return r;
}

void FlatBatches::Upload() {
    if (index_data_.empty()) return;
    glBindVertexArray(array_.vao);
    // The vertex array remembers its index buffer but not the GL_ARRAY_BUFFER binding, so this one
    // is bound by hand.
    glBindBuffer(GL_ARRAY_BUFFER, array_.vertices);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertex_data_.size() * sizeof(float)), vertex_data_.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(index_data_.size() * sizeof(uint32_t)), index_data_.data(),
                 GL_STREAM_DRAW);
    glBindVertexArray(0);
}

void FlatBatches::IdentityInstance() {
    // Constant attribute values belong to the context, not to the vertex array, so Draw sets them
    // again each time.
    glVertexAttrib4f(shaders::kModel0, 1, 0, 0, 0);
    glVertexAttrib4f(shaders::kModel0 + 1, 0, 1, 0, 0);
    glVertexAttrib4f(shaders::kModel0 + 2, 0, 0, 1, 0);
    glVertexAttrib4f(shaders::kModel0 + 3, 0, 0, 0, 1);
    glVertexAttrib4f(shaders::kInstanceColor, 1, 1, 1, 1);
}

void FlatBatches::Draw(const Range& r) {
    glBindVertexArray(array_.vao);
    // The copies' matrices and tints are in the vertices already.
    IdentityInstance();
    // The offset is in bytes: a range starting at index 180 begins at byte 720.
    glDrawElements(GL_TRIANGLES, r.index_count, GL_UNSIGNED_INT, reinterpret_cast<void*>(r.first_index * sizeof(uint32_t)));
}

}  // namespace td
