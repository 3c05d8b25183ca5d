// The bloom image pass of a camera: the bright parts of the picture (above "_Threshold"),
// blurred at a reduced size ("_DownSample"), added back onto the picture ("_Intensity"). Reads
// its numbers from the camera's post-effect material.
//
// The blur is the one of "_Iterations" horizontal + vertical rounds of a 9-texel kernel whose
// spread grows by "_BlurSpread" each round (i x spread + 1 texels), done at once: rounds of
// Gaussian-like blur add up to one Gaussian of the summed variance, drawn as one horizontal pass
// (which takes the bright parts as it reads) and one vertical pass. The software renderer pays
// for every pass, each a switch of target where its drawing threads meet.
//
// Its scene target is also where a camera draws at a reduced render scale: Apply (or Present,
// without bloom) then stretches the picture over the full viewport with linear filtering.
#pragma once

#include "engine/Material.h"

#include <epoxy/gl.h>

#include <string>

namespace td {

class BloomPass {
public:
    BloomPass() = default;
    ~BloomPass();
    BloomPass(const BloomPass&) = delete;
    BloomPass& operator=(const BloomPass&) = delete;

    bool Init(const std::string& glslVersionLine);
    void Release();

    // The framebuffer the camera draws its picture into first (width x height, with depth).
    GLuint BeginScene(int width, int height);
    // Runs the passes and writes the result into `destination` at `viewport` (x, y, w, h).
    void Apply(const Material& settings, GLuint destination, const int viewport[4]);
    // The same over a picture drawn straight into `destination` (no scene target): a blit down
    // to the blur size, the bright pass and blur there, then the glow added onto the picture by
    // blending. Saves the software renderer a full-size copy of the picture per frame.
    void ApplyInPlace(const Material& settings, GLuint destination, const int viewport[4]);
    // Copies the scene picture, stretched, into `destination` at `viewport` (no bloom).
    void Present(GLuint destination, const int viewport[4]);
    // Size of the blurred images of the last Apply (for tests and the report).
    int blurWidth() const { return small_w_; }
    int blurHeight() const { return small_h_; }

private:
    struct Target {
        GLuint framebuffer = 0, texture = 0, depth = 0;
        int w = 0, h = 0;
    };
    void Ensure(Target& t, int w, int h, bool depth);
    void Free(Target& t);
    void Draw(GLuint program, GLuint source);
    // The bright parts of `source` blurred across into a_, then down into b_: the glow ends in b_.
    // `source` is either the blur's size (read texel by texel) or larger (filtered reads).
    void Glow(const Material& m, GLuint source, bool sourceIsSmall);

    // The two blur programs, written for the kernel of these rounds; false when one does not build.
    bool BuildBlur(int iterations, float spread);

    std::string version_;
    int built_iterations_ = -1;  // what the blur programs were written for
    float built_spread_ = 0;
    GLuint bright_blur_ = 0, bright_texels_ = 0, blur_ = 0, combine_ = 0, add_ = 0;
    GLuint empty_vao_ = 0;
    Target scene_, a_, b_;
    int small_w_ = 0, small_h_ = 0;
};

}  // namespace td
