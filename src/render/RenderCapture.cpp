// Screen and camera read-back with GL. See RenderCapture.h.
#include "render/RenderCapture.h"

#include "render/Renderer.h"
#include "render/Screenshot.h"
#include "render/TextureCache.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <memory>

namespace td {

namespace {

// GL and Texture2D both keep the bottom row first, so the rows go in as they come.
bool ReadInto(GLuint framebuffer, int x, int y, Texture2D& out) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    // Rows are packed without padding, as the pixel array holds them.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, out.width(), out.height(), GL_RGBA, GL_UNSIGNED_BYTE, out.pixels().data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return true;
}

}  // namespace

bool RenderCapture::ReadScreen(int x, int y, Texture2D& out) { return ReadInto(0, x, y, out); }

// Draws into a temporary texture of out's size, then copies its pixels back into out.
bool RenderCapture::RenderCamera(Camera& camera, Texture2D& out) {
    auto target = std::make_shared<Texture2D>(out.width(), out.height(), "camera picture");
    // Set before the call below, because RenderCameraInto returns without drawing when the target
    // lacks this flag.
    target->render_target = true;
    renderer_.RenderCameraInto(world_, camera, target);
    GLuint framebuffer = TextureCache::Framebuffer(target);
    // Framebuffer 0 is the screen, so a zero here must end in false rather than a read of the
    // wrong picture.
    return framebuffer && ReadInto(framebuffer, 0, 0, out);
}

// Turns the rows over, since image files start at the top: with h = 3, row 0 goes to row 2 and row
// 1 stays. The stride assumes four bytes a pixel.
bool RenderCapture::WritePng(const std::string& path, const Texture2D& image) {
    const int w = image.width(), h = image.height();
    const size_t stride = size_t(w) * 4;
    std::vector<uint8_t> topDown(image.pixels().size());
    for (int row = 0; row < h; ++row)
        std::copy_n(image.pixels().begin() + std::ptrdiff_t(size_t(row) * stride), stride,
                    topDown.begin() + std::ptrdiff_t(size_t(h - 1 - row) * stride));
    return Screenshot::WritePng(path, w, h, topDown);
}

}  // namespace td
