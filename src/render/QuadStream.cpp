/*
 * Expands each quad's values into four full vertices and draws them all with one indexed call.
 * Init fixes the vertex layout and has to come before Draw, which returns at once while there is
 * no vertex array. Draw rebuilds the vertices in stream_ and uploads them on each call, while the
 * index buffer is kept between calls and rewritten only when a call needs more quads than it
 * holds. Release also forgets that capacity, so the first Draw after another Init writes the
 * indices again.
 */
#include "render/QuadStream.h"

#include <algorithm>
#include <cstdint>

namespace td {

bool QuadStream::Init(std::initializer_list<std::pair<GLuint, int>> values, float reach) {
    reach_ = reach;
    per_quad_ = 0;
    for (const auto& v : values) per_quad_ += v.second;
    array_.Create();
    // Two corner floats come before the values: for two values of 4 floats the stride is 10
    // floats, or 40 bytes, with the values at floats 2 and 6.
    const GLsizei stride = GLsizei((2 + per_quad_) * sizeof(float));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    size_t offset = 2;
    for (const auto& [location, floats] : values) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, floats, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset * sizeof(float)));
        offset += size_t(floats);
    }
    glBindVertexArray(0);
    return array_.vao != 0;
}

void QuadStream::Release() {
    array_.Release();
    index_quads_ = 0;
}

void QuadStream::Draw(const float* values, size_t count) {
    if (count == 0 || !array_.vao) return;
    // Corners in strip order; the two triangles 0 1 2 and 2 1 3.
    const float corners[4][2] = {{-reach_, -reach_}, {reach_, -reach_}, {-reach_, reach_}, {reach_, reach_}};
    const size_t per = size_t(per_quad_);
    stream_.resize(count * 4 * (2 + per));
    float* out = stream_.data();
    for (size_t q = 0; q < count; ++q) {
        const float* v = values + q * per;
        for (const auto& c : corners) {
            *out++ = c[0];
            *out++ = c[1];
            // All four corners carry the same values, so interpolation leaves them constant across
            // the quad.
            for (size_t k = 0; k < per; ++k) *out++ = v[k];
        }
    }
    glBindVertexArray(array_.vao);
    if (count > index_quads_) {
        // Grown by doubling; the pattern is the same for every quad, so it is written only then.
        index_quads_ = std::max<size_t>(count, index_quads_ * 2);
        std::vector<uint32_t> index(index_quads_ * 6);
        for (size_t q = 0; q < index_quads_; ++q) {
            const uint32_t b = uint32_t(q * 4);
            const uint32_t tri[6] = {b, b + 1, b + 2, b + 2, b + 1, b + 3};
            std::copy(tri, tri + 6, index.begin() + std::ptrdiff_t(q * 6));
        }
        // Lands in the index buffer attached to the vertex array bound above, so that bind has to
        // come first.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(index.size() * sizeof(uint32_t)), index.data(), GL_STATIC_DRAW);
    }
    // The vertex array does not record the GL_ARRAY_BUFFER binding, so it is set here before the
    // upload.
    glBindBuffer(GL_ARRAY_BUFFER, array_.vertices);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(stream_.size() * sizeof(float)), stream_.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, GLsizei(count * 6), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

}  // namespace td
