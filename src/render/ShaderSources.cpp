// GLSL bodies; keep them to what GLSL ES 3.00 also accepts (no double, no geometry stages,
// explicit attribute locations, texture() only).
#include "render/ShaderSources.h"

namespace td::shaders {

const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
layout(location = 8) in vec4 aTint;
uniform mat4 uViewProj;
uniform vec4 uMainTexST;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uLit;
#ifdef MAIN_TEX
out vec2 vUv;
#endif
// The vertex's colour times the instance's tint times the light: one stream to interpolate.
// The light (a sun and the ambient, diffuse only) is worked out per vertex: across one of our
// triangles it changes little, and per pixel it cost the software renderer a normal to
// interpolate and normalise and the lighting itself at every pixel.
out vec4 vColor;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    // Normals go through the cofactor matrix (the inverse transpose up to scale, which the
    // normalisation takes away): right under non-uniform scale, cheaper than inverse().
    vec3 c0 = aModel0.xyz, c1 = aModel1.xyz, c2 = aModel2.xyz;
    mat3 cofactor = mat3(cross(c1, c2), cross(c2, c0), cross(c0, c1));
    float handedness = dot(cross(c0, c1), c2) < 0.0 ? -1.0 : 1.0;
    vec3 n = normalize(cofactor * aNormal * handedness);
    float diffuse = max(dot(n, uToLight), 0.0);
    vec3 light = mix(vec3(1.0), uAmbient + uLightColor * diffuse, uLit);
#ifdef MAIN_TEX
    vUv = aUv * uMainTexST.xy + uMainTexST.zw;
#endif
    vColor = aColor * aTint * vec4(light, 1.0);
    gl_Position = uViewProj * (model * vec4(aPosition, 1.0));
}
)";

const char* const kMeshFragment = R"(
in vec4 vColor;  // lit already
#ifdef MAIN_TEX
in vec2 vUv;
uniform sampler2D uMainTex;
#endif
uniform vec3 uEmission;
out vec4 fragColor;
void main() {
#ifdef MAIN_TEX
    vec4 albedo = texture(uMainTex, vUv) * vColor;
#else
    vec4 albedo = vColor;
#endif
    fragColor = vec4(albedo.rgb + uEmission, albedo.a);
}
)";

const char* const kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 4) in vec4 aCentreSize;
layout(location = 5) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec3 world = aCentreSize.xyz + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * aCentreSize.w;
    vUv = aCorner + vec2(0.5);
    vColor = aColor;
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

const char* const kParticleFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uMainTex;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
    fragColor = texture(uMainTex, vUv) * vColor * uColor;
}
)";

const char* const kFullScreenVertex = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The bloom's first pass: the bright parts of the picture, blurred along one axis. Taps sit
// on texel centres, so each reads one texel whose bright part is taken before it is weighed.
// The taps replace the line "// taps", written out for the kernel in use (see BloomPass): sums
// of Tap(k), k texels along uDirection, with fixed weights into `sum`. With TEXEL_TAPS the
// source is the size of the target and each tap a plain fetch of one texel (a filtered read
// costs the software renderer several times as much); otherwise a filtered read of a larger
// source, where it takes the mean of the texels it falls between.
const char* const kBrightBlurFragment = R"(
in vec2 vUv;
uniform sampler2D uSource;
uniform float uThreshold;
out vec4 fragColor;
#ifdef TEXEL_TAPS
uniform vec2 uDirection;  // (1, 0) or (0, 1)
uniform ivec2 uLast;      // the source's last texel; taps beyond the edge read the edge
vec3 Read(float k) {
    return texelFetch(uSource, clamp(ivec2(gl_FragCoord.xy + uDirection * k), ivec2(0), uLast), 0).rgb;
}
#else
uniform vec2 uDirection;  // one texel along the blur axis
vec3 Read(float k) { return texture(uSource, vUv + uDirection * k).rgb; }
#endif
vec3 Tap(float k) {
    vec3 c = Read(k);
    float brightness = max(c.r, max(c.g, c.b));
    return c * (max(brightness - uThreshold, 0.0) / max(brightness, 0.0001));
}
void main() {
    vec3 sum = vec3(0.0);
    // taps
    fragColor = vec4(sum, 1.0);
}
)";

// The blur along the other axis, its taps written in as above; a tap between two texels reads
// both at once through the linear filter.
const char* const kBlurFragment = R"(
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uDirection;  // one texel along the blur axis
out vec4 fragColor;
vec3 Tap(float k) { return texture(uSource, vUv + uDirection * k).rgb; }
void main() {
    vec3 sum = vec3(0.0);
    // taps
    fragColor = vec4(sum, 1.0);
}
)";

const char* const kCombineFragment = R"(
in vec2 vUv;
uniform sampler2D uSource;
uniform sampler2D uBloom;
uniform float uIntensity;
out vec4 fragColor;
void main() {
    vec3 c = texture(uSource, vUv).rgb + texture(uBloom, vUv).rgb * uIntensity;
    fragColor = vec4(c, 1.0);
}
)";

// The blurred glow alone, for adding onto the picture by blending.
const char* const kGlowFragment = R"(
in vec2 vUv;
uniform sampler2D uSource;
uniform float uIntensity;
out vec4 fragColor;
void main() {
    fragColor = vec4(texture(uSource, vUv).rgb * uIntensity, 1.0);
}
)";

}  // namespace td::shaders
