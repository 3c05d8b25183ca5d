// Batches of one mesh written out whole: every copy's vertices moved into the world on the CPU
// (position, normal, colour times its tint), so the batch is one plain draw of the mesh
// program with the model matrix left at identity. Software renderers that run each instance of
// an instanced draw as a draw of its own (SwiftShader, which browsers use without a graphics
// card) pay per copy what a batch costs once; this costs a few floats per vertex instead.
//
//   flat.Clear();                                   // each camera
//   FlatBatches::Range r = flat.Add(mesh, instanceFloats, count);   // for each batch it suits
//   flat.Upload();
//   flat.Draw(r);                                   // with the mesh program and material bound
#pragma once

#include "engine/Mesh.h"
#include "render/GlUtil.h"
#include "render/MeshCache.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace td {

class FlatBatches {
public:
    // Floats per copy in Add's input: the model matrix's four columns, then the tint.
    static constexpr size_t kInstanceFloats = 20;
    // Meshes of at most this many vertices are written out, when a batch holds two or more.
    static constexpr size_t kMaxVertices = 600;
    static bool Suits(const Mesh& mesh, size_t copies) { return copies > 1 && mesh.vertexCount() <= kMaxVertices; }

    struct Range {
        size_t first_index = 0;
        GLsizei index_count = 0;
    };

    bool Init();
    void Release();
    void Clear();
    // The batch's vertices and indices into the stream; `instances` holds kInstanceFloats per copy.
    Range Add(const Mesh& mesh, const float* instances, size_t copies);
    void Upload();
    // Draws the range with the bound program (its model matrix at identity, tint white).
    void Draw(const Range& r);

    // Writes one copy of the mesh out at the end of `vertices` and `indices`.
    static void Append(const Mesh& mesh, const float* instance, std::vector<float>& vertices, std::vector<uint32_t>& indices);
    // Writes one vertex moved by a copy's model matrix, as the mesh program would see it: the
    // position, the normal through the cofactor matrix (normalised), uv, colour times tint.
    static void Place(const float* instance, Vector3 position, Vector3 normal, Vector2 uv, Color color, float* out);
    static constexpr size_t kVertexFloats = MeshCache::kVertexFloats;
    // Sets the instance attributes constant at identity and white, for vertices written out.
    static void IdentityInstance();

private:
    gl::IndexedArray array_;
    std::vector<float> vertex_data_;
    std::vector<uint32_t> index_data_;
};

}  // namespace td
