// The picture of a camera's objects long at rest (its long still batches), colour and depth, kept from
// frame to frame: while the camera, the light and every one of those batches stay as they
// were, a frame starts from this picture instead of clearing and drawing them again, and only
// what moves is drawn over it. On a software renderer the board's hedges, trees, rocks and
// towers' bases are most of a frame's triangles, and every one of them costs the thread that
// feeds the rasteriser; the restored picture costs one full-screen pass on the rasteriser's
// threads.
//
//   if (!picture.Holds(key, w, h)) { picture.Begin(key, w, h); /* clear, draw the still batches */ }
//   /* bind the camera's target */ picture.Restore(viewportX, viewportY);
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <string>

namespace td {

class StillPicture {
public:
    bool Init(const std::string& glslVersionLine);
    void Release();
    bool ready() const { return program_ != 0; }

    // Whether the held picture is the one of `key` at w x h.
    bool Holds(uint64_t key, int w, int h) const { return valid_ && key == key_ && w == w_ && h == h_; }
    // Binds its framebuffer (w x h, viewport over all of it) to draw the picture of `key` into.
    // False (nothing bound) when the framebuffer cannot be made.
    bool Begin(uint64_t key, int w, int h);
    // Forgets the picture (the next Holds is false).
    void Drop() { valid_ = false; }
    // Writes the held picture and its depth over the bound framebuffer's viewport, whose lower
    // left corner is at (x, y); leaves depth test and writes on.
    void Restore(int x, int y);

private:
    GLuint program_ = 0, vao_ = 0, framebuffer_ = 0, color_ = 0, depth_ = 0;
    GLint u_origin_ = -1;
    int w_ = 0, h_ = 0;
    uint64_t key_ = 0;
    bool valid_ = false;
    void FreeTargets();
};

}  // namespace td
