// Materials: a shader chosen by name plus named colour, float, vector and texture parameters.
//
//   auto mat = std::make_shared<Material>("Standard");
//   mat->SetColor("_Color", Color::Hex(0x3080ff));
//   mat->SetTexture("_MainTex", Resources::LoadTexture("map/map_01"));
//   renderer->SetSharedMaterial(mat);          // shared: every user sees changes
//   renderer->material()->SetColor("_Color", Color(1, 0, 0));   // this object's own copy
//
// The shaders the renderer knows (Shader::Find):
//   "Standard"            lit by the directional light and ambient: "_Color", "_MainTex",
//                         "_MainTex_ST" (tiling xy, offset zw), "_EmissionColor"
//   "Unlit"               "_Color" x "_MainTex", no lighting
//   "Transparent"         like Standard, alpha-blended, drawn after opaque objects
//   "Unlit/Transparent"   like Unlit, alpha-blended
//   "Particles"           alpha-blended camera-facing quads ("_Color", "_MainTex")
//   "Particles/Additive"  the same, added onto the picture (glows)
//   "Bloom"               camera post pass (also found as "Custom/Bloom"): "_Threshold" (0.4),
//                         "_BlurSpread" (0.6), "_Iterations" (3), "_DownSample" (2),
//                         "_Intensity" (1); "_Bloom" names the blurred image inside the pass
// Parameters a shader declares read as its default until set; any other name can be set too.
#pragma once

#include "engine/Math.h"
#include "engine/Texture.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace td {

namespace RenderQueue {
constexpr int Background = 1000;
constexpr int Geometry = 2000;
constexpr int AlphaTest = 2450;
constexpr int Transparent = 3000;
constexpr int Overlay = 4000;
}  // namespace RenderQueue

enum class BlendMode { Opaque, Alpha, Additive };

// What the renderer needs to know about a shader; the GL programs live in the renderer.
struct Shader {
    std::string name;
    int render_queue = RenderQueue::Geometry;
    BlendMode blend = BlendMode::Opaque;
    bool lit = false;
    bool post_effect = false;  // a full-screen camera pass, not for meshes
    std::map<std::string, float> float_defaults;
    std::map<std::string, Color> color_defaults;
    std::map<std::string, Vector4> vector_defaults;
    std::vector<std::string> texture_names;

    // The built-in shader of that name, or null (unknown names, logged once by callers).
    static const Shader* Find(const std::string& name);
    static std::vector<std::string> Names();
};

class Material;
using MaterialPtr = std::shared_ptr<Material>;

class Material {
public:
    // An unknown shader name leaves shader() null; the renderer then draws it as "Standard".
    explicit Material(const std::string& shaderName = "Standard");
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    std::string name;

    const Shader* shader() const { return shader_; }
    const std::string& shaderName() const { return shader_name_; }
    void SetShader(const std::string& shaderName);

    void SetColor(const std::string& property, Color c);
    void SetFloat(const std::string& property, float v);
    void SetInt(const std::string& property, int v) { SetFloat(property, float(v)); }
    void SetVector(const std::string& property, Vector4 v);
    void SetTexture(const std::string& property, TexturePtr t);
    // Set values, else the shader's defaults, else white / 0 / zero / null.
    Color GetColor(const std::string& property) const;
    float GetFloat(const std::string& property) const;
    int GetInt(const std::string& property) const { return int(GetFloat(property)); }
    Vector4 GetVector(const std::string& property) const;
    TexturePtr GetTexture(const std::string& property) const;
    // Set on this material or declared by its shader.
    bool HasProperty(const std::string& property) const;

    // The "_Color" and "_MainTex" shortcuts.
    Color color() const { return GetColor("_Color"); }
    void SetColor(Color c) { SetColor("_Color", c); }
    TexturePtr mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(TexturePtr t) { SetTexture("_MainTex", std::move(t)); }

    // The shader's queue unless overridden (set -1 to go back to the shader's).
    int renderQueue() const;
    void SetRenderQueue(int queue) { render_queue_ = queue; }
    // Queues above 2500 draw after the opaque ones, sorted back to front.
    bool transparent() const { return renderQueue() > 2500; }
    BlendMode blend() const;

private:
    std::string shader_name_;
    const Shader* shader_ = nullptr;
    int render_queue_ = -1;
    std::map<std::string, Color> colors_;
    std::map<std::string, float> floats_;
    std::map<std::string, Vector4> vectors_;
    std::map<std::string, TexturePtr> textures_;
};

}  // namespace td
