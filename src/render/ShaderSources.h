// GLSL bodies of the scene renderer, written for both GLSL 3.30 core and GLSL ES 3.00 (the
// backend's version line goes in front of each).
//
// Vertex attribute locations shared by every mesh draw: see MeshAttrib.
#pragma once

namespace td::shaders {

enum MeshAttrib {
    kPosition = 0,
    kNormal = 1,
    kUv = 2,
    kColor = 3,
    kModel0 = 4,  // four columns of the model matrix, one per instance (4..7)
    kInstanceColor = 8,  // the material's "_Color", one per instance
};

enum ParticleAttrib {
    kCorner = 0,       // quad corner -0.5..0.5
    kCentreSize = 4,   // per particle: world centre xyz, size w
    kParticleColor = 5,
};

// Meshes, lit (per vertex) or unlit by uLit; sampling uMainTex when MAIN_TEX is defined in front.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// Camera-facing particle quads.
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
// A triangle covering the viewport, for image passes (no vertex buffer: gl_VertexID).
extern const char* const kFullScreenVertex;
// Bloom passes: bright parts blurred along uDirection, blur along uDirection, the bloom added
// onto the source (into a new picture, or alone for blending onto the picture).
extern const char* const kBrightBlurFragment;
extern const char* const kBlurFragment;
extern const char* const kCombineFragment;
extern const char* const kGlowFragment;

}  // namespace td::shaders
