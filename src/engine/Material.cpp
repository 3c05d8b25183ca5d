// Built-in shader descriptions and material parameters.
#include "engine/Material.h"

namespace td {

namespace {

// Variants are made by copying an earlier shader and changing what differs, so an edit to standard
// reaches every entry down to additive.
std::vector<Shader> BuiltIns() {
    Shader standard;
    standard.name = "Standard";
    standard.lit = true;
    standard.color_defaults = {{"_Color", Color::White()}, {"_EmissionColor", Color::Black()}};
    standard.vector_defaults = {{"_MainTex_ST", Vector4(1, 1, 0, 0)}};
    standard.texture_names = {"_MainTex"};

    Shader unlit = standard;
    unlit.name = "Unlit";
    unlit.lit = false;

    Shader transparent = standard;
    transparent.name = "Transparent";
    transparent.render_queue = RenderQueue::Transparent;
    transparent.blend = BlendMode::Alpha;

    Shader unlitTransparent = transparent;
    unlitTransparent.name = "Unlit/Transparent";
    unlitTransparent.lit = false;

    Shader particles = unlitTransparent;
    particles.name = "Particles";

    Shader additive = particles;
    additive.name = "Particles/Additive";
    additive.blend = BlendMode::Additive;

    // Starts from a blank Shader, so it declares neither "_Color" nor "_MainTex".
    Shader bloom;
    bloom.name = "Bloom";
    bloom.post_effect = true;
    bloom.float_defaults = {
        {"_Threshold", 0.4f}, {"_BlurSpread", 0.6f}, {"_Iterations", 3.0f}, {"_DownSample", 2.0f}, {"_Intensity", 1.0f}};
    bloom.texture_names = {"_Bloom"};
    // A separate copy, so Shader::Find gives a different pointer for each of the two names.
    Shader bloomAlias = bloom;
    bloomAlias.name = "Custom/Bloom";

    return {standard, unlit, transparent, unlitTransparent, particles, additive, bloom, bloomAlias};
}

// Built once on first use and not changed afterwards, so the pointers that Shader::Find hands out
// and materials store stay valid.
const std::vector<Shader>& Shaders() {
    static const std::vector<Shader> shaders = BuiltIns();
    return shaders;
}

template <class Map>
const typename Map::mapped_type* Lookup(const Map& m, const std::string& key) {
    // find leaves the map as it is, where operator[] would insert the missing key and make
    // HasProperty report it.
    auto it = m.find(key);
    return it == m.end() ? nullptr : &it->second;
}

}  // namespace

const Shader* Shader::Find(const std::string& name) {
    for (const Shader& s : Shaders())
        if (s.name == name) return &s;
    return nullptr;
}

std::vector<std::string> Shader::Names() {
    std::vector<std::string> out;
    for (const Shader& s : Shaders()) out.push_back(s.name);
    return out;
}

Material::Material(const std::string& shaderName) { SetShader(shaderName); }

// Parameters already set survive a change of shader; only the defaults behind them switch. An
// unknown name is still kept for shaderName().
void Material::SetShader(const std::string& shaderName) {
    shader_name_ = shaderName;
    shader_ = Shader::Find(shaderName);
}

void Material::SetColor(const std::string& property, Color c) { colors_[property] = c; }
void Material::SetFloat(const std::string& property, float v) { floats_[property] = v; }
void Material::SetVector(const std::string& property, Vector4 v) { vectors_[property] = v; }
void Material::SetTexture(const std::string& property, TexturePtr t) { textures_[property] = std::move(t); }

// On an untouched "Standard" material "_EmissionColor" gives the shader's black, while an
// undeclared name gives white.
Color Material::GetColor(const std::string& property) const {
    if (auto* c = Lookup(colors_, property)) return *c;
    if (shader_)
        if (auto* c = Lookup(shader_->color_defaults, property)) return *c;
    return Color::White();
}

float Material::GetFloat(const std::string& property) const {
    // Presence decides, not the value: "_Threshold" set to 0 on a "Bloom" material reads 0, not
    // the default 0.4.
    if (auto* f = Lookup(floats_, property)) return *f;
    if (shader_)
        if (auto* f = Lookup(shader_->float_defaults, property)) return *f;
    return 0.0f;
}

Vector4 Material::GetVector(const std::string& property) const {
    if (auto* v = Lookup(vectors_, property)) return *v;
    if (shader_)
        if (auto* v = Lookup(shader_->vector_defaults, property)) return *v;
    return Vector4(0);
}

// Shaders declare texture names without default images, so an unset texture is null. One set to
// null reads the same here, though HasProperty still reports it.
TexturePtr Material::GetTexture(const std::string& property) const {
    if (auto* t = Lookup(textures_, property)) return *t;
    return nullptr;
}

bool Material::HasProperty(const std::string& property) const {
    if (colors_.count(property) || floats_.count(property) || vectors_.count(property) || textures_.count(property))
        return true;
    if (!shader_) return false;
    for (const std::string& t : shader_->texture_names)
        if (t == property) return true;
    return shader_->color_defaults.count(property) || shader_->float_defaults.count(property) ||
           shader_->vector_defaults.count(property);
}

// Any negative override means the shader's own queue. With an unknown shader that is Geometry
// (2000), below the 2500 limit in transparent().
int Material::renderQueue() const {
    if (render_queue_ >= 0) return render_queue_;
    return shader_ ? shader_->render_queue : RenderQueue::Geometry;
}

// Comes from the shader alone: moving a "Transparent" material to queue 2000 makes transparent()
// false but keeps alpha blending.
BlendMode Material::blend() const { return shader_ ? shader_->blend : BlendMode::Opaque; }

}  // namespace td
