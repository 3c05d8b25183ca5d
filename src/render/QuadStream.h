// Camera-facing quads drawn as plain triangles: each quad's values written out at its four
// corners, so a frame's quads of one kind are one draw with no instancing. Software renderers
// that run every instance of an instanced draw as a draw of its own (SwiftShader, which
// browsers use without a graphics card) then pay for the quads once, not once each.
//
//   QuadStream quads;
//   quads.Init({{4, 4}, {5, 4}}, 0.5f);   // per quad: location 4 (4 floats), location 5 (4 floats)
//   glUseProgram(program);                 // reads the corner at location 0
//   quads.Draw(values.data(), values.size() / 8);
#pragma once

#include "render/GlUtil.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

namespace td {

class QuadStream {
public:
    // The values of a quad, in order: each goes to its location with its number of floats. The
    // corner (location 0, two floats) runs from -reach to reach on both axes.
    bool Init(std::initializer_list<std::pair<GLuint, int>> values, float reach);
    void Release();
    // Draws `count` quads of the bound program from `values` (the floats of each quad after
    // one another); leaves the vertex array unbound.
    void Draw(const float* values, size_t count);
    int floats_per_quad() const { return per_quad_; }

private:
    gl::IndexedArray array_;
    int per_quad_ = 0;
    float reach_ = 1;
    size_t index_quads_ = 0;  // quads the index buffer holds
    std::vector<float> stream_;
};

}  // namespace td
