// Bloom: bright pass, ping-pong blur at reduced size, additive combine.
#include "render/BloomPass.h"

#include "render/GlUtil.h"
#include "render/ShaderSources.h"

#include <algorithm>

namespace td {

BloomPass::~BloomPass() { Release(); }

bool BloomPass::Init(const std::string& version) {
    bright_ = gl::LinkProgram(version, shaders::kFullScreenVertex, shaders::kBrightFragment, "Bloom bright pass");
    blur_ = gl::LinkProgram(version, shaders::kFullScreenVertex, shaders::kBlurFragment, "Bloom blur");
    combine_ = gl::LinkProgram(version, shaders::kFullScreenVertex, shaders::kCombineFragment, "Bloom combine");
    add_ = gl::LinkProgram(version, shaders::kFullScreenVertex, shaders::kGlowFragment, "Bloom glow");
    glGenVertexArrays(1, &empty_vao_);
    return bright_ && blur_ && combine_ && add_;
}

void BloomPass::Release() {
    for (GLuint* p : {&bright_, &blur_, &combine_, &add_})
        if (*p) {
            glDeleteProgram(*p);
            *p = 0;
        }
    if (empty_vao_) glDeleteVertexArrays(1, &empty_vao_);
    empty_vao_ = 0;
    Free(scene_);
    Free(a_);
    Free(b_);
}

void BloomPass::Free(Target& t) {
    if (t.framebuffer) glDeleteFramebuffers(1, &t.framebuffer);
    if (t.texture) glDeleteTextures(1, &t.texture);
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    t = Target{};
}

void BloomPass::Ensure(Target& t, int w, int h, bool depth) {
    if (t.framebuffer && t.w == w && t.h == h) return;
    Free(t);
    t.w = w;
    t.h = h;
    t.texture = gl::NewTexture(w, h);
    glGenFramebuffers(1, &t.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.texture, 0);
    if (depth) {
        glGenRenderbuffers(1, &t.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    }
}

GLuint BloomPass::BeginScene(int width, int height) {
    Ensure(scene_, std::max(width, 1), std::max(height, 1), true);
    glBindFramebuffer(GL_FRAMEBUFFER, scene_.framebuffer);
    return scene_.framebuffer;
}

void BloomPass::Draw(GLuint program, GLuint source) {
    glUseProgram(program);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, source);
    glUniform1i(glGetUniformLocation(program, "uSource"), 0);
    glBindVertexArray(empty_vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void BloomPass::Glow(const Material& m, GLuint source) {
    glBindFramebuffer(GL_FRAMEBUFFER, a_.framebuffer);
    glViewport(0, 0, small_w_, small_h_);
    glUseProgram(bright_);
    glUniform1f(glGetUniformLocation(bright_, "uThreshold"), m.GetFloat("_Threshold"));
    Draw(bright_, source);

    int iterations = std::clamp(m.GetInt("_Iterations"), 0, 16);
    glUseProgram(blur_);
    GLint dir = glGetUniformLocation(blur_, "uDirection");
    GLint spread = glGetUniformLocation(blur_, "uBlurSpread");
    for (int i = 0; i < iterations; ++i) {
        glUseProgram(blur_);
        glUniform1f(spread, float(i) * m.GetFloat("_BlurSpread") + 1.0f);
        glBindFramebuffer(GL_FRAMEBUFFER, b_.framebuffer);
        glUniform2f(dir, 1.0f / float(small_w_), 0.0f);
        Draw(blur_, a_.texture);
        glBindFramebuffer(GL_FRAMEBUFFER, a_.framebuffer);
        glUniform2f(dir, 0.0f, 1.0f / float(small_h_));
        Draw(blur_, b_.texture);
    }
}

namespace {

void ImagePassState() {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
}

int DownSample(const Material& m) { return std::clamp(m.GetInt("_DownSample"), 1, 16); }

}  // namespace

void BloomPass::Apply(const Material& m, GLuint destination, const int viewport[4]) {
    if (!bright_ || !blur_ || !combine_ || !scene_.framebuffer) return;
    ImagePassState();
    int down = DownSample(m);
    small_w_ = std::max(scene_.w / down, 1);
    small_h_ = std::max(scene_.h / down, 1);
    Ensure(a_, small_w_, small_h_, false);
    Ensure(b_, small_w_, small_h_, false);
    Glow(m, scene_.texture);

    glBindFramebuffer(GL_FRAMEBUFFER, destination);
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    glUseProgram(combine_);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, a_.texture);
    glUniform1i(glGetUniformLocation(combine_, "uBloom"), 1);
    glUniform1f(glGetUniformLocation(combine_, "uIntensity"), m.GetFloat("_Intensity"));
    Draw(combine_, scene_.texture);
    glActiveTexture(GL_TEXTURE0);
}

void BloomPass::ApplyInPlace(const Material& m, GLuint destination, const int viewport[4]) {
    if (!bright_ || !blur_ || !add_) return;
    ImagePassState();
    int down = DownSample(m);
    small_w_ = std::max(viewport[2] / down, 1);
    small_h_ = std::max(viewport[3] / down, 1);
    Ensure(a_, small_w_, small_h_, false);
    Ensure(b_, small_w_, small_h_, false);
    // The picture at the blur size: each texel the linear sample at its centre, as the bright
    // pass would read the full picture.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, destination);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, b_.framebuffer);
    glBlitFramebuffer(viewport[0], viewport[1], viewport[0] + viewport[2], viewport[1] + viewport[3], 0, 0, small_w_,
                      small_h_, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    Glow(m, b_.texture);

    glBindFramebuffer(GL_FRAMEBUFFER, destination);
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
    glUseProgram(add_);
    glUniform1f(glGetUniformLocation(add_, "uIntensity"), m.GetFloat("_Intensity"));
    Draw(add_, a_.texture);
    glDisable(GL_BLEND);
}

void BloomPass::Present(GLuint destination, const int viewport[4]) {
    if (!scene_.framebuffer) return;
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, scene_.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, destination);
    glBlitFramebuffer(0, 0, scene_.w, scene_.h, viewport[0], viewport[1], viewport[0] + viewport[2],
                      viewport[1] + viewport[3], GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, destination);
}

}  // namespace td
