// Bloom: bright parts blurred across, then down, at reduced size; additive combine.
#include "render/BloomPass.h"

#include "render/GlUtil.h"
#include "render/ShaderSources.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace td {

namespace {

// Taps on each side of the centre at most.
constexpr int kMaxTaps = 31;

// One side of a blur kernel: offsets in texels from the centre and their weights (index 0 the
// centre), the whole kernel summing to 1.
struct BlurKernel {
    int taps = 0;
    std::array<float, kMaxTaps + 1> offset{}, weight{};
};

// The Gaussian with the variance of `iterations` rounds of the classic 9-texel kernel read in
// five linear taps (weights 0.227 at the centre, 0.316 at 1.3846 and 0.070 at 3.2308 texels to
// either side) at spreads i x spread + 1: a tap between two texels reads both, which adds
// f (1 - f) to its square distance. Texel by texel, as wide as 2.5 standard deviations (at most
// kMaxTaps; what lies beyond weighs about 1 %).
BlurKernel TexelKernel(int iterations, float spread) {
    constexpr double kOffsets[2] = {1.3846154, 3.2307692}, kWeights[2] = {0.3162162, 0.0702703};
    double variance = 0;
    for (int i = 0; i < iterations; ++i) {
        const double s = double(i) * double(spread) + 1.0;
        for (int t = 0; t < 2; ++t) {
            const double p = kOffsets[t] * s, f = p - std::floor(p);
            variance += 2.0 * kWeights[t] * (p * p + f * (1.0 - f));
        }
    }
    BlurKernel k;
    if (variance <= 0) {
        k.weight[0] = 1;
        return k;
    }
    k.taps = std::clamp(int(std::ceil(2.5 * std::sqrt(variance))), 1, kMaxTaps);
    double sum = 0;
    for (int i = 0; i <= k.taps; ++i) {
        k.offset[size_t(i)] = float(i);
        const double w = std::exp(-double(i * i) / (2.0 * variance));
        k.weight[size_t(i)] = float(w);
        sum += i == 0 ? w : 2.0 * w;
    }
    for (float& w : k.weight) w = float(double(w) / sum);
    return k;
}

// The same kernel read two texels a tap: each pair of neighbours beside the centre becomes one
// linear sample between them, at the point that weighs them as the kernel does.
BlurKernel PairedKernel(const BlurKernel& texels) {
    BlurKernel k;
    k.weight[0] = texels.weight[0];
    for (int i = 1; i <= texels.taps; i += 2) {
        const float w1 = texels.weight[size_t(i)];
        const float w2 = i + 1 <= texels.taps ? texels.weight[size_t(i + 1)] : 0.0f;
        ++k.taps;
        k.weight[size_t(k.taps)] = w1 + w2;
        k.offset[size_t(k.taps)] = (float(i) * w1 + float(i + 1) * w2) / (w1 + w2);
    }
    return k;
}

// A blur shader body with its taps written in: constant offsets and weights, which the
// software renderer's shader compiler turns into straight code.
// A float as GLSL reads it (never an integer literal, which it would not mix with floats).
std::string Literal(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", double(v));
    std::string s = text;
    if (s.find_first_of(".e") == std::string::npos) s += ".0";
    return s;
}

// A blur shader body with its taps written in: constant offsets and weights, which the
// software renderer's shader compiler turns into straight code.
std::string WithTaps(const char* body, const BlurKernel& k) {
    std::string taps = "sum += Tap(0.0) * " + Literal(k.weight[0]) + ";\n";
    for (size_t i = 1; i <= size_t(k.taps); ++i) {
        const std::string d = Literal(k.offset[i]);
        taps += "    sum += (Tap(" + d + ") + Tap(-" + d + ")) * " + Literal(k.weight[i]) + ";\n";
    }
    std::string s = body;
    const std::string mark = "// taps\n";
    s.replace(s.find(mark), mark.size(), taps);
    return s;
}

}  // namespace

BloomPass::~BloomPass() { Release(); }

bool BloomPass::Init(const std::string& version) {
    version_ = version;
    BuildBlur(3, 0.6f);  // the material's defaults; built again for other values
    combine_ = gl::LinkProgram(version, shaders::kFullScreenVertex, shaders::kCombineFragment, "Bloom combine");
    add_ = gl::LinkProgram(version, shaders::kFullScreenVertex, shaders::kGlowFragment, "Bloom glow");
    glGenVertexArrays(1, &empty_vao_);
    return bright_blur_ && blur_ && combine_ && add_;
}

bool BloomPass::BuildBlur(int iterations, float spread) {
    const BlurKernel texels = TexelKernel(iterations, spread);
    for (GLuint* p : {&bright_blur_, &bright_texels_, &blur_})
        if (*p) glDeleteProgram(*p);
    const std::string bright = WithTaps(shaders::kBrightBlurFragment, texels);
    bright_blur_ = gl::LinkProgram(version_, shaders::kFullScreenVertex, bright, "Bloom bright blur");
    bright_texels_ = gl::LinkProgram(version_, shaders::kFullScreenVertex, "#define TEXEL_TAPS\n" + bright,
                                     "Bloom bright blur by texels");
    blur_ = gl::LinkProgram(version_, shaders::kFullScreenVertex, WithTaps(shaders::kBlurFragment, PairedKernel(texels)),
                            "Bloom blur");
    built_iterations_ = iterations;
    built_spread_ = spread;
    return bright_blur_ && bright_texels_ && blur_;
}

void BloomPass::Release() {
    for (GLuint* p : {&bright_blur_, &bright_texels_, &blur_, &combine_, &add_})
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

void BloomPass::Glow(const Material& m, GLuint source, bool sourceIsSmall) {
    const int iterations = std::clamp(m.GetInt("_Iterations"), 0, 16);
    const float spread = m.GetFloat("_BlurSpread");
    if (iterations != built_iterations_ || spread != built_spread_) BuildBlur(iterations, spread);
    if (!bright_blur_ || !bright_texels_ || !blur_) return;
    glViewport(0, 0, small_w_, small_h_);
    glBindFramebuffer(GL_FRAMEBUFFER, a_.framebuffer);
    const GLuint bright = sourceIsSmall ? bright_texels_ : bright_blur_;
    glUseProgram(bright);
    glUniform1f(glGetUniformLocation(bright, "uThreshold"), m.GetFloat("_Threshold"));
    if (sourceIsSmall) {
        glUniform2f(glGetUniformLocation(bright, "uDirection"), 1.0f, 0.0f);
        glUniform2i(glGetUniformLocation(bright, "uLast"), small_w_ - 1, small_h_ - 1);
    } else {
        glUniform2f(glGetUniformLocation(bright, "uDirection"), 1.0f / float(small_w_), 0.0f);
    }
    Draw(bright, source);

    glBindFramebuffer(GL_FRAMEBUFFER, b_.framebuffer);
    glUseProgram(blur_);
    glUniform2f(glGetUniformLocation(blur_, "uDirection"), 0.0f, 1.0f / float(small_h_));
    Draw(blur_, a_.texture);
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
    if (!bright_blur_ || !blur_ || !combine_ || !scene_.framebuffer) return;
    ImagePassState();
    int down = DownSample(m);
    small_w_ = std::max(scene_.w / down, 1);
    small_h_ = std::max(scene_.h / down, 1);
    Ensure(a_, small_w_, small_h_, false);
    Ensure(b_, small_w_, small_h_, false);
    Glow(m, scene_.texture, false);

    glBindFramebuffer(GL_FRAMEBUFFER, destination);
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    glUseProgram(combine_);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, b_.texture);
    glUniform1i(glGetUniformLocation(combine_, "uBloom"), 1);
    glUniform1f(glGetUniformLocation(combine_, "uIntensity"), m.GetFloat("_Intensity"));
    Draw(combine_, scene_.texture);
    glActiveTexture(GL_TEXTURE0);
}

void BloomPass::ApplyInPlace(const Material& m, GLuint destination, const int viewport[4]) {
    if (!bright_blur_ || !blur_ || !add_) return;
    ImagePassState();
    int down = DownSample(m);
    small_w_ = std::max(viewport[2] / down, 1);
    small_h_ = std::max(viewport[3] / down, 1);
    Ensure(a_, small_w_, small_h_, false);
    Ensure(b_, small_w_, small_h_, false);
    // The picture at the blur size: each texel the linear sample at its centre, as the bright
    // pass would read the full picture. The glow's first pass reads it into a_, the second
    // writes over it.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, destination);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, b_.framebuffer);
    glBlitFramebuffer(viewport[0], viewport[1], viewport[0] + viewport[2], viewport[1] + viewport[3], 0, 0, small_w_,
                      small_h_, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    Glow(m, b_.texture, true);

    glBindFramebuffer(GL_FRAMEBUFFER, destination);
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
    glUseProgram(add_);
    glUniform1f(glGetUniformLocation(add_, "uIntensity"), m.GetFloat("_Intensity"));
    Draw(add_, b_.texture);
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
