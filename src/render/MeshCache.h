// GPU copies of meshes: one vertex array per Mesh, uploaded once and again when its version
// changes, freed when the Mesh is gone (Collect, called by the renderer each frame).
//
// Vertices are interleaved position, normal, uv, colour at the locations of
// shaders::MeshAttrib; a mesh without colours uploads white.
#pragma once

#include "engine/Mesh.h"

#include <epoxy/gl.h>

namespace td {

struct GpuMesh {
    GLuint vao = 0;
    GLuint vertex_buffer = 0;
    GLuint index_buffer = 0;
    GLsizei index_count = 0;
};

class MeshCache {
public:
    // Null for a null, empty or inconsistent mesh.
    static const GpuMesh* Get(const MeshPtr& mesh);
    static void Collect();
    static void ReleaseAll();
    // Floats per vertex, and the attribute pointers of that layout into the bound array buffer
    // (on the bound vertex array).
    static constexpr int kVertexFloats = 12;  // position 3, normal 3, uv 2, colour 4
    static void PointAttributes();
};

}  // namespace td
