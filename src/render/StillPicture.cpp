/*
 * Keeps one off-screen picture of colour and depth, labelled by a key, and copies it back with a
 * full-screen triangle that writes both. Init must succeed first, since Begin refuses without the
 * program. Begin makes or reuses targets of the asked size, leaves them bound and marks the
 * picture as held; the caller then clears, draws, and binds its own framebuffer and viewport
 * before Restore. A change of size discards the old targets.
 */
#include "render/StillPicture.h"

#include "engine/Log.h"
#include "render/GlUtil.h"
#include "render/ShaderSources.h"

namespace td {

namespace {

// Texel for pixel: the picture is as large as the viewport it is written over.
const char* const kRestoreFragment = R"(
uniform sampler2D uColor;
uniform sampler2D uDepth;
uniform ivec2 uOrigin;
out vec4 fragColor;
void main() {
    ivec2 p = ivec2(gl_FragCoord.xy) - uOrigin;
    fragColor = texelFetch(uColor, p, 0);
    gl_FragDepth = texelFetch(uDepth, p, 0).r;
}
)";

}  // namespace

bool StillPicture::Init(const std::string& v) {
    program_ = gl::LinkProgram(v, shaders::kFullScreenVertex, kRestoreFragment, "Still picture");
    if (!program_) return false;
    // Sampler uniforms are set on the program in use and stay with it, so units 0 and 1 are fixed
    // once here and Restore only binds textures to them.
    glUseProgram(program_);
    glUniform1i(glGetUniformLocation(program_, "uColor"), 0);
    glUniform1i(glGetUniformLocation(program_, "uDepth"), 1);
    u_origin_ = glGetUniformLocation(program_, "uOrigin");
    glUseProgram(0);
    glGenVertexArrays(1, &vao_);
    return true;
}

void StillPicture::FreeTargets() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (color_) glDeleteTextures(1, &color_);
    if (depth_) glDeleteTextures(1, &depth_);
    framebuffer_ = color_ = depth_ = 0;
    w_ = h_ = 0;
    valid_ = false;
}

void StillPicture::Release() {
    FreeTargets();
    if (program_) glDeleteProgram(program_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    program_ = vao_ = 0;
}

bool StillPicture::Begin(uint64_t key, int w, int h) {
    // Invalid from the start, so that no failure below leaves an old picture for Holds to accept.
    valid_ = false;
    if (!program_) return false;
    if (w != w_ || h != h_ || !framebuffer_) {
        FreeTargets();
        color_ = gl::NewTexture(w, h);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glGenTextures(1, &depth_);
        glBindTexture(GL_TEXTURE_2D, depth_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH24_STENCIL8, w, h, 0, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::Line("the picture of the board at rest cannot be kept; it is drawn every frame");
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            FreeTargets();
            // Without the program ready() is false and later Begin calls return early, so the
            // failed setup and its log line are not repeated every frame.
            glDeleteProgram(program_);
            program_ = 0;
            return false;
        }
        w_ = w;
        h_ = h;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, w, h);
    key_ = key;
    // Set before anything is drawn: the caller must finish the picture, or call Drop, before
    // trusting Holds.
    valid_ = true;
    return true;
}

void StillPicture::Restore(int x, int y) {
    glUseProgram(program_);
    // gl_FragCoord counts from the framebuffer's corner: with the viewport at (200, 100), the
    // fragment at (200.5, 100.5) reads texel (0, 0).
    glUniform2i(u_origin_, x, y);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, depth_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, color_);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    // GL writes depth only while the depth test is enabled, so it stays on and GL_ALWAYS lets
    // every fragment through.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    glDepthMask(GL_TRUE);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthFunc(GL_LEQUAL);
}

}  // namespace td
