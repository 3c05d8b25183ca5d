// GPU copies of Texture2D images, shared by the scene renderer and the UI renderer.
//
//   GLuint tex = TextureCache::Get(image->sprite);   // uploads once, again when version changes
//   glBindTexture(GL_TEXTURE_2D, tex ? tex : TextureCache::White());
//
// A render-target texture (render_target = true) has no pixels: Get gives the colour texture a
// camera draws into, and Framebuffer the framebuffer that draws into it (with a depth buffer).
// Entries whose Texture2D is gone are freed by Collect(), which the renderer calls each frame.
#pragma once

#include "engine/Texture.h"

#include <epoxy/gl.h>

namespace td {

class TextureCache {
public:
    // 0 for a null texture.
    static GLuint Get(const TexturePtr& texture);
    // Framebuffer of a render-target texture; 0 when it is not one or cannot be made. Asking
    // for it counts as drawing into it (DrawCount).
    static GLuint Framebuffer(const TexturePtr& texture);
    // How many times the render target's framebuffer was asked for: a copy made at one count
    // is out of date at another. 0 for other textures.
    static uint64_t DrawCount(const TexturePtr& texture);
    // A 1 x 1 opaque white texture for draws without an image.
    static GLuint White();
    static void Collect();
    // Forgets every GL object (before the GL context goes away).
    static void ReleaseAll();
};

}  // namespace td
