// Scene drawing: cameras, opaque batches, transparent objects and particles, bloom, the UI.
#include "render/Renderer.h"

#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/Log.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "render/BloomPass.h"
#include "render/FlatBatches.h"
#include "render/HashMix.h"
#include "render/GlUtil.h"
#include "render/Impostors.h"
#include "render/MeshCache.h"
#include "render/QuadStream.h"
#include "render/ShaderSources.h"
#include "render/StillBatches.h"
#include "render/StillPicture.h"
#include "render/TextureCache.h"
#include "render/ui/UiRenderer.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <unordered_map>

namespace td {

namespace {

// One mesh renderer as a camera sees it this frame.
struct DrawItem {
    const GpuMesh* gpu = nullptr;
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    int state = 0;  // materials that differ in "_Color" alone share a state and a batch
    Color color = Color::White();
    Matrix4 model{1.0f};
    int queue = 0;
    float depth = 0;  // along the camera's forward axis
    float far = 0;    // depth of the far side of its bounding sphere
    const MeshRenderer* renderer = nullptr;
    const MeshPtr* look = nullptr;  // what `mesh` is held by
    int still = 0;                  // opaque and unmoved for a while (StillBatches::Stillness)
};

// The look a mesh is drawn in at `radius` pixels on screen: its coarse stand-in below
// Mesh::kCoarseBelowPixels, the stand-in's own below Mesh::kTinyBelowPixels (a monster at board
// distance, where a few blobs of the right colours read the same as its rounded parts); null
// for the mesh itself.
const MeshPtr* FarLook(const Mesh& mesh, float radius) {
    const MeshPtr& coarse = mesh.coarse;
    if (!coarse || radius >= Mesh::kCoarseBelowPixels) return nullptr;
    return radius < Mesh::kTinyBelowPixels && coarse->coarse ? &coarse->coarse : &coarse;
}

// The smallest render scale and the steps of the automatic one.
constexpr float kMinRenderScale = 0.625f;
constexpr float kScaleStep = 0.125f;

// What a draw sets from its material apart from its colour, which rides in the instance stream.
struct DrawState {
    const Shader* shader;
    BlendMode blend;
    int queue;
    Color emission;
    Vector4 main_tex_st;
    const Texture2D* texture;
    bool operator==(const DrawState& o) const {
        return shader == o.shader && blend == o.blend && queue == o.queue && emission == o.emission &&
               main_tex_st == o.main_tex_st && texture == o.texture;
    }
};

uint64_t StateKey(const DrawState& d) {
    uint64_t h = hash::Mix(reinterpret_cast<uintptr_t>(d.shader), reinterpret_cast<uintptr_t>(d.texture));
    h = hash::Mix(hash::Mix(h, uint64_t(d.blend)), uint64_t(int64_t(d.queue)));
    h = hash::MixFloats(h, &d.emission.r, 3);
    return hash::MixFloats(h, &d.main_tex_st.x, 4);
}

DrawState StateOf(const Material& m) {
    Color e = m.HasProperty("_EmissionColor") ? m.GetColor("_EmissionColor") : Color::Black();
    Vector4 st = m.HasProperty("_MainTex_ST") ? m.GetVector("_MainTex_ST") : Vector4(1, 1, 0, 0);
    return {m.shader(), m.blend(), m.renderQueue(), e, st, m.mainTexture().get()};
}

// Floats per instance: the model matrix's four columns, then the colour.
constexpr size_t kInstanceFloats = 20;

struct SortedParticle {
    float depth;
    Vector3 position;
    float size;
    Color color;
};

// The six planes of a view-projection's frustum, as (normal, distance) with normals inward.
std::array<Vector4, 6> FrustumPlanes(const Matrix4& m) {
    auto row = [&](int i) { return Vector4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    return {row(3) + row(0), row(3) - row(0), row(3) + row(1), row(3) - row(1), row(3) + row(2), row(3) - row(2)};
}

bool SphereVisible(const std::array<Vector4, 6>& planes, Vector3 c, float r) {
    for (const Vector4& p : planes)
        if (glm::dot(Vector3(p), c) + p.w < -r * glm::length(Vector3(p))) return false;
    return true;
}

// A soft round dot, the look of particles that have no texture of their own.
TexturePtr SoftDot() {
    auto t = std::make_shared<Texture2D>(32, 32, "particle dot");
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            float dx = (float(x) + 0.5f) / 16.0f - 1.0f, dy = (float(y) + 0.5f) / 16.0f - 1.0f;
            float a = Mathf::Clamp01(1.0f - std::sqrt(dx * dx + dy * dy));
            t->SetPixel(x, y, Color(1, 1, 1, a * a * (3.0f - 2.0f * a)));
        }
    t->wrap = WrapMode::Clamp;
    t->Apply();
    return t;
}

// Depth test and back-face culling as opaque meshes are drawn.
void OpaqueState() {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // our meshes wind clockwise seen from outside (left-handed world)
}

void SetBlend(BlendMode mode) {
    switch (mode) {
        case BlendMode::Opaque:
            glDisable(GL_BLEND);
            break;
        case BlendMode::Alpha:
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            break;
    }
}

// One camera's frame: where it draws, what it sees and in which order, built by the steps of
// RenderCamera one after the other.
struct CameraFrame {
    Camera* cam = nullptr;
    GLuint destination = 0;   // framebuffer the camera's picture ends in
    bool to_texture = false;
    int viewport[4] = {0, 0, 0, 0};
    const Material* post = nullptr;
    bool bloom_on = false;
    bool scaled = false;      // the scene is drawn smaller, then stretched
    int scene_w = 0, scene_h = 0;
    bool from_picture = false;  // starts from the still picture: no clear, no still batches to draw

    Matrix4 view_proj{1.0f};
    std::array<Vector4, 6> planes{};
    Vector3 eye{0}, forward{0, 0, 1};
    float pixels_per_unit = 0;  // per world unit at unit distance (perspective) or anywhere

    // Transparent meshes and particle systems together, farthest first.
    struct Late {
        int queue;
        float depth;
        const DrawItem* item;
        const ParticleSystem* system;
        size_t index = 0;  // of the mesh's copy in `opaque`, past the opaque ones
        size_t run = 0;    // the batch in `late_runs` it begins, for the first member of one
        bool first = false;
    };
    // Batches: equal neighbours of `opaque`. Those of opaque meshes are drawn in the order of
    // `runs`; those of transparent ones (in `late_runs`) where their first member is in `late`.
    struct Run {
        size_t first, count;
        int queue;
        float far;
        bool flat = false;  // written out whole (FlatBatches) rather than instanced
        FlatBatches::Range range{};
        const StillBatches::Batch* still = nullptr;  // drawn from this, its look from still_heads[first]
        bool pictured = false;  // a still batch of what rests long: in the kept picture
    };
    std::vector<DrawItem> opaque, transparent;
    size_t opaque_count = 0;  // `opaque` holds the transparent ones too, past this
    std::vector<Late> late;
    std::vector<Run> runs, late_runs;
    std::vector<DrawItem> still_heads;

    void Reset(Camera& c) {
        cam = &c;
        from_picture = false;
        opaque.clear();
        transparent.clear();
        late.clear();
        runs.clear();
        late_runs.clear();
        still_heads.clear();
        opaque_count = 0;
    }
};

}  // namespace

struct Renderer::Impl {
    std::string version;
    bool ready = false;
    // The mesh shader with its texture and without: most of our materials have none, and a
    // sample of the white texture in its place is a good part of what a pixel costs.
    struct MeshProgram {
        GLuint id = 0;
        GLint view_proj, main_tex_st, emission, to_light, light_color, ambient, lit;
        bool frame_sent = false;  // the camera's matrix and the light, since the camera began
    };
    MeshProgram mesh_plain, mesh_textured;
    GLuint particle_program = 0;
    struct {
        GLint view_proj, right, up, main_tex, color;
    } pu{};
    GLuint instance_buffer = 0;
    FlatBatches flat;
    bool flat_on = true;
    StillBatches still;
    bool still_on = true;
    StillPicture picture;
    const Camera* picture_camera = nullptr;  // the one camera whose still picture is kept
    void PreparePicture(CameraFrame& f);
    std::vector<StillBatches::Member> still_members;
    std::vector<size_t> still_order;
    struct StillRun {
        const StillBatches::Batch* batch;
        size_t count;
        bool long_still;
    };
    std::vector<StillRun> still_runs;  // for each of the camera's still_heads
    bool instancing_now = true;
    void TakeStill(CameraFrame& f);
    QuadStream particle_quads;
    BloomPass bloom;
    bool bloom_ready = false;
    Impostors impostors;
    std::vector<DrawItem> picture_items;
    UiRenderer ui;
    // The frame's UI, built on the CPU while the software renderer's threads draw the scene
    // (before the first image pass that reads the scene back, which waits for them), or after
    // the cameras when no pass does. Null outside Render.
    World* ui_world = nullptr;
    int ui_width = 0, ui_height = 0;
    void PrepareUi() {
        if (!ui_world) return;
        ui.Prepare(*ui_world, ui_width, ui_height, version);
        ui_world = nullptr;
    }
    RenderStats stats;
    TexturePtr dot;
    Material default_particles{"Particles"};
    Material fallback{"Standard"};
    std::vector<float> instance_data;
    // This frame's draw states, and which one each material has (materials are looked at once).
    std::vector<DrawState> states;
    std::unordered_map<const Material*, int> state_of;
    int StateId(const Material& m);
    // What the last mesh draw left set, so equal state is not sent again.
    int bound_state = -1;
    GLuint bound_vao = 0;
    GLuint bound_program = 0;
    // A new matrix or light for the mesh programs: each sends them again before its next draw.
    void NewView() {
        mesh_plain.frame_sent = mesh_textured.frame_sent = false;
        bound_state = -1;
    }
    bool LinkMesh(MeshProgram& p, const char* defines, const char* name);
    std::vector<float> particle_data;
    std::vector<SortedParticle> sorted;

    // Frame inputs shared by the cameras.
    std::vector<MeshRenderer*> renderers;
    std::vector<ParticleSystem*> systems;
    Vector3 to_light{0, 1, 0};
    Color light_color = Color::Black();

    // Pass timing (Renderer::time_passes): the GPU is drained at each mark.
    bool timing = false;
    std::chrono::steady_clock::time_point mark;
    void Mark(double& slot) {
        if (!timing) return;
        glFinish();
        auto now = std::chrono::steady_clock::now();
        slot += std::chrono::duration<double, std::milli>(now - mark).count();
        mark = now;
    }

    bool Init(const std::string& v);
    void Release();
    void Collect(World& world);
    // RenderCamera's steps, in order, over the camera's frame.
    CameraFrame frame;
    void RenderCamera(Camera& cam, int fbWidth, int fbHeight, bool instancing);
    bool PlaceViewport(CameraFrame& f, int fbWidth, int fbHeight);
    void BindTarget(CameraFrame& f);
    void Gather(CameraFrame& f);
    void TakePictures();
    void DrawPictures(CameraFrame& f);
    void SortBatches(CameraFrame& f);
    void UploadInstances(CameraFrame& f);
    void DrawOpaque(CameraFrame& f, bool instancing);
    void DrawTransparent(CameraFrame& f, bool instancing);
    void PostProcess(CameraFrame& f);
    void AdjustScale(float& scale);

    // This frame's scene scale, and the automatic scale's memory of past frames.
    float scene_scale = 1.0f;
    std::chrono::steady_clock::time_point last_frame{};
    double smoothed_ms = 0;
    int frames_at_scale = 0;
    int probe_after = 300;   // frames on time before trying a finer scale
    bool probing = false;    // the last change was such a try
    void UseMaterial(const Material& m, int state, const Matrix4& viewProj);
    void DrawMeshes(const std::vector<DrawItem>& items, size_t first, size_t count, bool instancing,
                    const Matrix4& viewProj);
    void DrawRun(const CameraFrame& f, const CameraFrame::Run& r, bool instancing);
    void DrawParticles(const ParticleSystem& ps, const Camera& cam, const Matrix4& viewProj);
};

bool Renderer::Impl::Init(const std::string& v) {
    version = v;
    particle_program = gl::LinkProgram(v, shaders::kParticleVertex, shaders::kParticleFragment, "Particles");
    if (!LinkMesh(mesh_plain, "", "Standard") || !LinkMesh(mesh_textured, "#define MAIN_TEX\n", "Standard textured") ||
        !particle_program)
        return false;
    auto u = [](GLuint p, const char* n) { return glGetUniformLocation(p, n); };
    pu = {u(particle_program, "uViewProj"), u(particle_program, "uCameraRight"), u(particle_program, "uCameraUp"),
          u(particle_program, "uMainTex"), u(particle_program, "uColor")};
    glGenBuffers(1, &instance_buffer);
    flat.Init();

    // Particles: per particle its centre and size, and its colour.
    particle_quads.Init({{shaders::kCentreSize, 4}, {shaders::kParticleColor, 4}}, 0.5f);

    if (!picture.Init(v)) Log::Line("the board at rest is drawn every frame");
    bloom_ready = bloom.Init(v);
    if (!impostors.Init(v)) Log::Line("far pictures of figures are off; they are drawn as meshes");
    dot = SoftDot();
    default_particles.SetMainTexture(dot);
    ready = true;
    return gl::CheckErrors("renderer start-up");
}

void Renderer::Impl::Release() {
    if (!ready) return;
    ui.Release();
    impostors.Release();
    bloom.Release();
    glDeleteProgram(mesh_plain.id);
    glDeleteProgram(mesh_textured.id);
    glDeleteProgram(particle_program);
    glDeleteBuffers(1, &instance_buffer);
    flat.Release();
    still.Release();
    picture.Release();
    particle_quads.Release();
    MeshCache::ReleaseAll();
    TextureCache::ReleaseAll();
    ready = false;
}

bool Renderer::Impl::LinkMesh(MeshProgram& p, const char* defines, const char* name) {
    p.id = gl::LinkProgram(version, std::string(defines) + shaders::kMeshVertex,
                           std::string(defines) + shaders::kMeshFragment, name);
    if (!p.id) return false;
    auto u = [&p](const char* n) { return glGetUniformLocation(p.id, n); };
    p.view_proj = u("uViewProj");
    p.main_tex_st = u("uMainTexST");
    p.emission = u("uEmission");
    p.to_light = u("uToLight");
    p.light_color = u("uLightColor");
    p.ambient = u("uAmbient");
    p.lit = u("uLit");
    glUseProgram(p.id);
    glUniform1i(u("uMainTex"), 0);
    glUseProgram(0);
    return true;
}

int Renderer::Impl::StateId(const Material& m) {
    auto [it, fresh] = state_of.try_emplace(&m, 0);
    if (!fresh) return it->second;
    DrawState d = StateOf(m);
    auto same = std::find(states.begin(), states.end(), d);
    it->second = int(same - states.begin());
    if (same == states.end()) states.push_back(d);
    return it->second;
}

// Sets what the material's state asks, skipping all of it when the last draw had the same.
void Renderer::Impl::UseMaterial(const Material& m, int state, const Matrix4& viewProj) {
    if (state == bound_state) {
        glUseProgram(bound_program);
        return;
    }
    bound_state = state;
    const DrawState& d = states[size_t(state)];
    const GLuint tex = TextureCache::Get(m.mainTexture());
    MeshProgram& p = tex ? mesh_textured : mesh_plain;
    bound_program = p.id;
    glUseProgram(p.id);
    if (!p.frame_sent) {
        glUniformMatrix4fv(p.view_proj, 1, GL_FALSE, &viewProj[0][0]);
        Color a = RenderSettings::ambient_light;
        glUniform3f(p.ambient, a.r, a.g, a.b);
        glUniform3f(p.to_light, to_light.x, to_light.y, to_light.z);
        glUniform3f(p.light_color, light_color.r, light_color.g, light_color.b);
        p.frame_sent = true;
    }
    SetBlend(d.blend);
    glUniform3f(p.emission, d.emission.r, d.emission.g, d.emission.b);
    bool lit = d.shader ? d.shader->lit : true;
    glUniform1f(p.lit, lit ? 1.0f : 0.0f);
    if (!tex) return;
    glUniform4f(p.main_tex_st, d.main_tex_st.x, d.main_tex_st.y, d.main_tex_st.z, d.main_tex_st.w);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, tex);
}

// Draws items [first, first + count), which share mesh and material: one instanced draw, or
// one draw each with the model matrix as a constant attribute.
void Renderer::Impl::DrawMeshes(const std::vector<DrawItem>& items, size_t first, size_t count, bool instancing,
                                const Matrix4& viewProj) {
    const DrawItem& head = items[first];
    UseMaterial(*head.material, head.state, viewProj);
    if (bound_vao != head.gpu->vao) {
        glBindVertexArray(head.gpu->vao);
        bound_vao = head.gpu->vao;
    }
    if (instancing) {
        glBindBuffer(GL_ARRAY_BUFFER, instance_buffer);
        for (GLuint i = 0; i < 5; ++i) {
            GLuint loc = shaders::kModel0 + i;  // the last is kInstanceColor
            glEnableVertexAttribArray(loc);
            glVertexAttribPointer(loc, 4, GL_FLOAT, GL_FALSE, kInstanceFloats * sizeof(float),
                                  reinterpret_cast<void*>((first * kInstanceFloats + i * 4) * sizeof(float)));
            glVertexAttribDivisor(loc, 1);
        }
        glDrawElementsInstanced(GL_TRIANGLES, head.gpu->index_count, GL_UNSIGNED_INT, nullptr, GLsizei(count));
        stats.draw_calls++;
        stats.triangles += (long long)(head.gpu->index_count / 3) * (long long)count;
    } else {
        for (GLuint i = 0; i < 5; ++i) glDisableVertexAttribArray(shaders::kModel0 + i);
        for (size_t k = first; k < first + count; ++k) {
            const Matrix4& m = items[k].model;
            for (GLuint i = 0; i < 4; ++i) glVertexAttrib4fv(shaders::kModel0 + i, &m[int(i)][0]);
            const Color& c = items[k].color;
            glVertexAttrib4f(shaders::kInstanceColor, c.r, c.g, c.b, c.a);
            glDrawElements(GL_TRIANGLES, head.gpu->index_count, GL_UNSIGNED_INT, nullptr);
            stats.draw_calls++;
            stats.triangles += head.gpu->index_count / 3;
        }
    }
    stats.objects += int(count);
}

// One batch of the camera: written out whole, or as DrawMeshes draws it.
void Renderer::Impl::DrawRun(const CameraFrame& f, const CameraFrame::Run& r, bool instancing) {
    if (r.still) {
        const DrawItem& head = f.still_heads[r.first];
        UseMaterial(*head.material, head.state, f.view_proj);
        StillBatches::Draw(*r.still);
        bound_vao = 0;
        stats.draw_calls++;
        stats.triangles += r.still->index_count / 3;
        stats.objects += int(r.count);
        return;
    }
    if (!r.flat || !instancing) {
        DrawMeshes(f.opaque, r.first, r.count, instancing, f.view_proj);
        return;
    }
    const DrawItem& head = f.opaque[r.first];
    UseMaterial(*head.material, head.state, f.view_proj);
    flat.Draw(r.range);
    bound_vao = 0;
    stats.draw_calls++;
    stats.triangles += r.range.index_count / 3;
    stats.objects += int(r.count);
}

void Renderer::Impl::DrawParticles(const ParticleSystem& ps, const Camera& cam, const Matrix4& viewProj) {
    const Material& m = ps.material ? *ps.material : default_particles;
    Vector3 eye = cam.transform()->position(), forward = cam.transform()->forward();
    sorted.clear();
    for (const Particle& p : ps.particles()) {
        Vector3 w = ps.WorldPosition(p);
        sorted.push_back({Vec3::Dot(w - eye, forward), w, ps.CurrentSize(p), ps.CurrentColor(p)});
    }
    if (sorted.empty()) return;
    if (m.blend() != BlendMode::Additive)
        std::sort(sorted.begin(), sorted.end(), [](auto& a, auto& b) { return a.depth > b.depth; });
    particle_data.clear();
    for (const SortedParticle& p : sorted)
        particle_data.insert(particle_data.end(), {p.position.x, p.position.y, p.position.z, p.size, p.color.r,
                                                   p.color.g, p.color.b, p.color.a});
    SetBlend(m.blend() == BlendMode::Opaque ? BlendMode::Alpha : m.blend());
    glUseProgram(particle_program);
    bound_state = -1;
    bound_vao = 0;
    glUniformMatrix4fv(pu.view_proj, 1, GL_FALSE, &viewProj[0][0]);
    Vector3 right = cam.transform()->right(), up = cam.transform()->up();
    glUniform3f(pu.right, right.x, right.y, right.z);
    glUniform3f(pu.up, up.x, up.y, up.z);
    Color c = m.GetColor("_Color");
    glUniform4f(pu.color, c.r, c.g, c.b, c.a);
    glActiveTexture(GL_TEXTURE0);
    GLuint tex = TextureCache::Get(m.mainTexture() ? m.mainTexture() : dot);
    glBindTexture(GL_TEXTURE_2D, tex);
    glUniform1i(pu.main_tex, 0);
    particle_quads.Draw(particle_data.data(), sorted.size());
    stats.draw_calls++;
    stats.particles += int(sorted.size());
    stats.triangles += 2 * (long long)sorted.size();
}

void Renderer::Impl::RenderCamera(Camera& cam, int fbWidth, int fbHeight, bool instancing) {
    CameraFrame& f = frame;
    instancing_now = instancing;
    f.Reset(cam);
    NewView();
    bound_vao = 0;
    if (!PlaceViewport(f, fbWidth, fbHeight)) return;
    stats.cameras++;
    Gather(f);
    TakePictures();
    SortBatches(f);
    UploadInstances(f);
    PreparePicture(f);
    BindTarget(f);
    if (f.from_picture) {
        picture.Restore(f.scaled ? 0 : f.viewport[0], f.scaled ? 0 : f.viewport[1]);
        NewView();
        bound_vao = 0;
    }
    Mark(stats.passes.prepare_ms);
    DrawOpaque(f, instancing);
    DrawPictures(f);
    Mark(stats.passes.opaque_ms);
    DrawTransparent(f, instancing);
    Mark(stats.passes.transparent_ms);
    if (!f.to_texture && (f.bloom_on || f.scaled)) {
        glFlush();  // the threads start on the scene now
        PrepareUi();
    }
    PostProcess(f);
    Mark(stats.passes.post_ms);
}

// The camera's target (its texture or the screen), its rectangle there, and the scene's own
// size when it goes through the post pass or is drawn smaller. False when there is nothing to
// draw into.
bool Renderer::Impl::PlaceViewport(CameraFrame& f, int fbWidth, int fbHeight) {
    Camera& cam = *f.cam;
    const TexturePtr& target = cam.target_texture;
    f.to_texture = target && target->render_target;
    f.destination = f.to_texture ? TextureCache::Framebuffer(target) : 0;
    if (f.to_texture && !f.destination) return false;
    int sw = f.to_texture ? target->width() : fbWidth, sh = f.to_texture ? target->height() : fbHeight;
    Rect r = cam.rect;
    float x0 = Mathf::Clamp01(r.x), y0 = Mathf::Clamp01(r.y);
    float x1 = Mathf::Clamp01(r.x + r.width), y1 = Mathf::Clamp01(r.y + r.height);
    int* viewport = f.viewport;
    viewport[0] = int(std::lround(x0 * float(sw)));
    viewport[1] = int(std::lround(y0 * float(sh)));
    viewport[2] = int(std::lround(x1 * float(sw))) - viewport[0];
    viewport[3] = int(std::lround(y1 * float(sh))) - viewport[1];
    if (viewport[2] <= 0 || viewport[3] <= 0) return false;

    f.post = cam.post_effect.get();
    f.bloom_on = bloom_ready && f.post && f.post->shader() && f.post->shader()->post_effect;
    // Pictures drawn into textures keep their size; the screen's scene may be drawn smaller.
    float scale = f.to_texture ? 1.0f : std::clamp(scene_scale, kMinRenderScale, 1.0f);
    f.scaled = scale < 0.999f;
    f.scene_w = std::max(1, int(std::lround(float(viewport[2]) * scale)));
    f.scene_h = std::max(1, int(std::lround(float(viewport[3]) * scale)));
    return true;
}

// Binds where the scene is drawn and clears it as the camera asks.
void Renderer::Impl::BindTarget(CameraFrame& f) {
    const Camera& cam = *f.cam;
    const int* viewport = f.viewport;
    if (f.scaled) {
        GLuint scene = bloom.BeginScene(f.scene_w, f.scene_h);
        if (cam.clear_flags != CameraClearFlags::SolidColor) {
            // The camera draws over what is there: start from that picture.
            glBindFramebuffer(GL_READ_FRAMEBUFFER, f.destination);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, scene);
            glBlitFramebuffer(viewport[0], viewport[1], viewport[0] + viewport[2], viewport[1] + viewport[3], 0, 0,
                              f.scene_w, f.scene_h, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, scene);
        glViewport(0, 0, f.scene_w, f.scene_h);
        glDisable(GL_SCISSOR_TEST);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, f.destination);
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        glEnable(GL_SCISSOR_TEST);
        glScissor(viewport[0], viewport[1], viewport[2], viewport[3]);
    }
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (f.from_picture) {
        // The still picture covers all of it.
    } else if (cam.clear_flags == CameraClearFlags::SolidColor) {
        Color b = cam.background_color;
        glClearColor(b.r, b.g, b.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | gl::kDepthClear);
    } else if (cam.clear_flags == CameraClearFlags::Depth) {
        glClear(gl::kDepthClear);
    }
    glDisable(GL_SCISSOR_TEST);
}

// The renderers the camera sees: culled by its view, far ones switched to their coarse
// stand-ins, split into opaque and transparent.
void Renderer::Impl::Gather(CameraFrame& f) {
    Camera& cam = *f.cam;
    f.view_proj = cam.projectionMatrix() * cam.worldToCameraMatrix();
    f.planes = FrustumPlanes(f.view_proj);
    f.eye = cam.transform()->position();
    f.forward = cam.transform()->forward();
    Matrix4 proj = cam.projectionMatrix();
    f.pixels_per_unit = std::fabs(proj[1][1]) * 0.5f * float(f.viewport[3]);
    impostors.Choose({f.eye, f.planes, f.pixels_per_unit, f.forward, to_light, light_color, RenderSettings::ambient_light,
                      !cam.orthographic, &cam});

    for (MeshRenderer* mr : renderers) {
        if (!cam.SeesLayer(mr->gameObject()->layer) || impostors.Skips(mr)) continue;
        const GpuMesh* gpu = MeshCache::Get(mr->mesh);
        if (!gpu) continue;
        const Material* mat = mr->sharedMaterial().get();
        if (mat->shader() && mat->shader()->post_effect) mat = &fallback;
        DrawItem it{gpu, mr->mesh.get(), mat, StateId(*mat), mat->GetColor("_Color"),
                    mr->transform()->localToWorldMatrix(), mat->renderQueue(), 0};
        it.renderer = mr;
        it.look = &mr->mesh;
        Bounds b = mr->mesh->bounds();
        Vector3 centre = Vector3(it.model * Vector4(b.center, 1.0f));
        float scale = std::max({glm::length(Vector3(it.model[0])), glm::length(Vector3(it.model[1])),
                                glm::length(Vector3(it.model[2]))});
        if (!SphereVisible(f.planes, centre, glm::length(b.extents) * scale)) {
            stats.culled++;
            continue;
        }
        it.depth = Vec3::Dot(centre - f.eye, f.forward);
        it.far = it.depth + glm::length(b.extents) * scale;
        if (mr->mesh->coarse) {
            // A perspective camera shrinks things with distance; orthographic ones do not.
            float perPixel = cam.orthographic ? f.pixels_per_unit : f.pixels_per_unit / std::max(it.depth, 1e-3f);
            if (const MeshPtr* pick = FarLook(*mr->mesh, glm::length(b.extents) * scale * perPixel))
                if (const GpuMesh* g = MeshCache::Get(*pick)) {
                    it.gpu = g;
                    it.mesh = pick->get();
                    it.look = pick;
                }
        }
        if (mat->transparent()) {
            f.transparent.push_back(it);
            continue;
        }
        it.still = still_on && instancing_now ? still.Stillness(mr, it.model, it.color, *it.mesh) : 0;
        f.opaque.push_back(it);
    }
}

// The far pictures the camera's figures are missing: each figure's parts drawn into its cell of
// the atlas, in the figure's frame, opaque parts first.
void Renderer::Impl::TakePictures() {
    if (impostors.jobs().empty()) return;
    const Vector3 sun = to_light;
    OpaqueState();
    for (const Impostors::Job& j : impostors.jobs()) {
        size_t first = 0, count = 0;
        const std::vector<Impostors::Part>& parts = impostors.PartsOf(j, first, count);
        picture_items.clear();
        for (size_t k = first; k < first + count; ++k) {
            const MeshRenderer* mr = parts[k].renderer;
            const GpuMesh* gpu = MeshCache::Get(mr->mesh);
            if (!gpu) continue;
            const Material* mat = mr->sharedMaterial().get();
            if (mat->shader() && mat->shader()->post_effect) mat = &fallback;
            DrawItem it{gpu, mr->mesh.get(), mat, StateId(*mat), mat->GetColor("_Color"), parts[k].in_group, mat->renderQueue(), 0};
            const Matrix4& m = it.model;
            float scale = std::max({glm::length(Vector3(m[0])), glm::length(Vector3(m[1])), glm::length(Vector3(m[2]))});
            if (const MeshPtr* pick = FarLook(*mr->mesh, glm::length(mr->mesh->bounds().extents) * scale * j.pixels_per_unit))
                if (const GpuMesh* g = MeshCache::Get(*pick)) {
                    it.gpu = g;
                    it.mesh = pick->get();
                }
            picture_items.push_back(it);
        }
        std::stable_partition(picture_items.begin(), picture_items.end(), [](const DrawItem& it) { return !it.material->transparent(); });
        impostors.BeginCell(j);
        to_light = j.to_light;
        NewView();
        for (size_t k = 0; k < picture_items.size(); ++k) {
            glDepthMask(picture_items[k].material->transparent() ? GL_FALSE : GL_TRUE);
            DrawMeshes(picture_items, k, 1, false, j.view_proj);
        }
        glDepthMask(GL_TRUE);
    }
    to_light = sun;
    NewView();
    bound_vao = 0;
    glDisable(GL_BLEND);
    impostors.EndCells();
}

// The figures drawn as pictures: one draw of camera-facing quads for each size of picture.
void Renderer::Impl::DrawPictures(CameraFrame& f) {
    const int n = impostors.Draw(f.view_proj);
    if (n == 0) return;
    stats.draw_calls += impostors.draws();
    stats.triangles += 2LL * n;
    stats.objects += n;
    bound_state = -1;  // the atlas took the texture unit
    bound_vao = 0;
    glEnable(GL_CULL_FACE);
}

// Drawing order: opaque batches of equal mesh and material, nearest first within a queue;
// transparent meshes and particle systems from back to front after them.
void Renderer::Impl::SortBatches(CameraFrame& f) {
    TakeStill(f);
    std::vector<DrawItem>& opaque = f.opaque;
    // Opaque: by queue, then grouped by state and mesh so equal pairs become one batch.
    std::stable_sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.state != b.state) return a.state < b.state;
        return a.mesh < b.mesh;
    });
    for (const DrawItem& it : f.transparent) f.late.push_back({it.queue, it.depth, &it, nullptr});
    for (ParticleSystem* ps : systems)
        if (f.cam->SeesLayer(ps->gameObject()->layer))
            f.late.push_back({ps->material ? ps->material->renderQueue() : int(RenderQueue::Transparent),
                              Vec3::Dot(ps->transform()->position() - f.eye, f.forward), nullptr, ps});
    // By queue (marks on the ground before what stands on it), then farthest first.
    std::stable_sort(f.late.begin(), f.late.end(), [](const CameraFrame::Late& a, const CameraFrame::Late& b) {
        return a.queue != b.queue ? a.queue < b.queue : a.depth > b.depth;
    });
    // The transparent meshes follow the opaque ones in drawing order, so neighbours in that
    // order with the same mesh and material can share one instanced draw.
    f.opaque_count = opaque.size();
    for (CameraFrame::Late& l : f.late)
        if (l.item) {
            l.index = opaque.size();
            opaque.push_back(*l.item);
        }
    // Neighbours in that order with the same mesh and material form one batch.
    for (size_t k = 0; k < f.late.size();) {
        CameraFrame::Late& l = f.late[k];
        if (!l.item) {
            ++k;
            continue;
        }
        size_t n = 1;
        while (k + n < f.late.size() && f.late[k + n].item && f.late[k + n].item->mesh == l.item->mesh &&
               f.late[k + n].item->state == l.item->state)
            ++n;
        l.first = true;
        l.run = f.late_runs.size();
        f.late_runs.push_back({l.index, n, l.queue, 0});
        k += n;
    }

    // Batches nearest first (by the far side of their nearest member), so what they hide fails
    // the depth test before it is shaded; big things like the ground plane go last.
    for (size_t i = 0; i < f.opaque_count;) {
        size_t j = i + 1;
        float nearest = opaque[i].far;
        while (j < f.opaque_count && opaque[j].state == opaque[i].state && opaque[j].mesh == opaque[i].mesh)
            nearest = std::min(nearest, opaque[j++].far);
        f.runs.push_back({i, j - i, opaque[i].queue, nearest});
        i = j;
    }
    for (size_t k = 0; k < f.still_heads.size(); ++k) {
        const DrawItem& head = f.still_heads[k];
        f.runs.push_back({k, still_runs[k].count, head.queue, head.far});
        f.runs.back().still = still_runs[k].batch;
        f.runs.back().pictured = still_runs[k].long_still;
    }
    std::stable_sort(f.runs.begin(), f.runs.end(), [](const CameraFrame::Run& a, const CameraFrame::Run& b) {
        return a.queue != b.queue ? a.queue < b.queue : a.far < b.far;
    });
}

// The camera's still opaque objects of each draw state leave `opaque` for the state's still
// batch once it is written out (a batch of one too: it is in the kept picture). The first of
// them stands for the batch's look in still_heads, with the nearest far side of them all.
void Renderer::Impl::TakeStill(CameraFrame& f) {
    still_runs.clear();
    if (!still_on || !instancing_now) return;
    still_order.clear();
    for (size_t i = 0; i < f.opaque.size(); ++i)
        if (f.opaque[i].still) still_order.push_back(i);
    if (still_order.empty()) return;
    // One batch for each draw state and stillness.
    auto group = [&](size_t i) { return f.opaque[i].state * 4 + f.opaque[i].still; };
    std::stable_sort(still_order.begin(), still_order.end(), [&](size_t a, size_t b) { return group(a) < group(b); });
    bool taken = false;
    for (size_t i = 0; i < still_order.size();) {
        size_t j = i;
        const int state = f.opaque[still_order[i]].state, g = group(still_order[i]);
        still_members.clear();
        float nearest = f.opaque[still_order[i]].far;
        for (; j < still_order.size() && group(still_order[j]) == g; ++j) {
            const DrawItem& it = f.opaque[still_order[j]];
            still_members.push_back({it.renderer, it.look, it.model, it.color});
            nearest = std::min(nearest, it.far);
        }
        const StillBatches::Batch* b =
            still.Offer(f.cam, StateKey(states[size_t(state)]) ^ (uint64_t(g % 4) << 61), still_members);
        if (b) {
            DrawItem head = f.opaque[still_order[i]];
            head.far = nearest;
            f.still_heads.push_back(head);
            still_runs.push_back({b, still_members.size(), g % 4 == 2});
            for (size_t k = i; k < j; ++k) f.opaque[still_order[k]].gpu = nullptr;  // taken
            taken = true;
        }
        i = j;
    }
    if (taken)
        f.opaque.erase(std::remove_if(f.opaque.begin(), f.opaque.end(), [](const DrawItem& it) { return !it.gpu; }),
                       f.opaque.end());
}

// The model matrices in batch order, one buffer for the camera's instanced draws.
void Renderer::Impl::UploadInstances(CameraFrame& f) {
    instance_data.clear();
    instance_data.reserve(f.opaque.size() * kInstanceFloats);
    for (const DrawItem& it : f.opaque) {
        instance_data.insert(instance_data.end(), &it.model[0][0], &it.model[0][0] + 16);
        instance_data.insert(instance_data.end(), {it.color.r, it.color.g, it.color.b, it.color.a});
    }
    glBindBuffer(GL_ARRAY_BUFFER, instance_buffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instance_data.size() * sizeof(float)), instance_data.data(),
                 GL_STREAM_DRAW);
    flat.Clear();
    if (!flat_on) return;
    for (std::vector<CameraFrame::Run>* list : {&f.runs, &f.late_runs})
        for (CameraFrame::Run& r : *list)
            if (!r.still && FlatBatches::Suits(*f.opaque[r.first].mesh, r.count)) {
                r.flat = true;
                r.range = flat.Add(*f.opaque[r.first].mesh, &instance_data[r.first * kInstanceFloats], r.count);
            }
    flat.Upload();
}

void Renderer::Impl::DrawOpaque(CameraFrame& f, bool instancing) {
    OpaqueState();
    for (const CameraFrame::Run& r : f.runs) {
        if (r.pictured && f.from_picture) {
            stats.objects += int(r.count);  // in the picture
            stats.kept_triangles += r.still->index_count / 3;
            continue;
        }
        DrawRun(f, r, instancing);
    }
}

// For the screen's camera that clears all it draws on, the picture of its batches of what has
// rested long (StillBatches::kLongFrames; what rested a moment may move on soon, and would
// have the picture drawn again when it does): kept
// while the view, the light and the batches stay the same, drawn again (into the picture, then
// restored like a kept one) when any of them changed.
void Renderer::Impl::PreparePicture(CameraFrame& f) {
    const Camera& cam = *f.cam;
    if (!picture.ready() || f.to_texture || cam.clear_flags != CameraClearFlags::SolidColor) return;
    if (picture_camera && picture_camera != &cam) return;
    uint64_t key = 0x57111;
    size_t stills = 0;
    for (const CameraFrame::Run& r : f.runs)
        if (r.pictured) {
            ++stills;
            key = hash::Mix(hash::Mix(key, reinterpret_cast<uintptr_t>(r.still)), r.still->written);
        }
    if (stills == 0) return;
    picture_camera = &cam;
    const Color ambient = RenderSettings::ambient_light, back = cam.background_color;
    key = hash::MixFloats(key, &f.view_proj[0][0], 16);
    key = hash::MixFloats(key, &to_light.x, 3);
    key = hash::MixFloats(key, &light_color.r, 3);
    key = hash::MixFloats(key, &ambient.r, 3);
    key = hash::MixFloats(key, &back.r, 3);
    if (!picture.Holds(key, f.scene_w, f.scene_h)) {
        if (!picture.Begin(key, f.scene_w, f.scene_h)) return;
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        glClearColor(back.r, back.g, back.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | gl::kDepthClear);
        OpaqueState();
        for (const CameraFrame::Run& r : f.runs)
            if (r.pictured) {
                DrawRun(f, r, true);
                stats.objects -= int(r.count);  // counted where the picture is shown
            }
    }
    f.from_picture = true;
}

// Transparent meshes and particles over the opaque scene, without writing depth.
void Renderer::Impl::DrawTransparent(CameraFrame& f, bool instancing) {
    glDepthMask(GL_FALSE);
    const std::vector<CameraFrame::Late>& late = f.late;
    for (const CameraFrame::Late& l : late) {
        if (!l.item) {
            glDisable(GL_CULL_FACE);
            DrawParticles(*l.system, *f.cam, f.view_proj);
        } else if (l.first) {
            glEnable(GL_CULL_FACE);
            DrawRun(f, f.late_runs[l.run], instancing);
        }
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
}

// Bloom into the destination, or the smaller scene stretched onto it.
void Renderer::Impl::PostProcess(CameraFrame& f) {
    if (f.bloom_on) {
        if (f.scaled) bloom.Apply(*f.post, f.destination, f.viewport);
        else bloom.ApplyInPlace(*f.post, f.destination, f.viewport);
        stats.bloom_passes++;
    } else if (f.scaled) {
        bloom.Present(f.destination, f.viewport);
    }
}

// Frames slower than 60 a second step the scale down; room to spare (or a long run on time,
// where vsync hides the spare room) steps it back up. A failed try up waits twice as long.
void Renderer::Impl::AdjustScale(float& scale) {
    scale = std::clamp(scale, kMinRenderScale, 1.0f);
    auto now = std::chrono::steady_clock::now();
    bool first = last_frame == std::chrono::steady_clock::time_point{};
    double ms = std::chrono::duration<double, std::milli>(now - last_frame).count();
    last_frame = now;
    if (first || ms > 500) return;  // a pause (loading, a dragged window) says nothing
    smoothed_ms = smoothed_ms <= 0 ? ms : smoothed_ms * 0.9 + ms * 0.1;
    if (++frames_at_scale < 20) return;
    constexpr double kBudget = 1000.0 / 60.0;
    float finer = std::min(1.0f, scale + kScaleStep);
    double predicted = smoothed_ms * double(finer * finer) / double(scale * scale);
    if (smoothed_ms > kBudget * 1.1 && scale > kMinRenderScale) {
        scale = std::max(kMinRenderScale, scale - kScaleStep);
        if (probing) probe_after = std::min(probe_after * 2, 7200);
        probing = false;
    } else if (scale < 1.0f && (predicted < kBudget * 0.9 || (smoothed_ms < kBudget * 1.05 && frames_at_scale >= probe_after))) {
        probing = predicted >= kBudget * 0.9;
        scale = finer;
    } else {
        return;
    }
    frames_at_scale = 0;
    smoothed_ms = 0;
}

// What every camera of a frame draws: the visible renderers and particle systems, the sun.
void Renderer::Impl::Collect(World& world) {
    still.BeginFrame();
    states.clear();
    state_of.clear();
    renderers.clear();
    for (MeshRenderer* mr : world.FindObjectsOfType<MeshRenderer>())
        if (mr->isActiveAndEnabled() && mr->mesh && mr->sharedMaterial()) renderers.push_back(mr);
    systems.clear();
    for (ParticleSystem* ps : world.FindObjectsOfType<ParticleSystem>())
        if (ps->isActiveAndEnabled() && ps->particleCount() > 0) systems.push_back(ps);
    impostors.Collect(world);
    if (Light* sun = Light::main()) {
        to_light = -Vec3::Normalize(sun->direction());
        light_color = {sun->color.r * sun->intensity, sun->color.g * sun->intensity, sun->color.b * sun->intensity};
    } else {
        light_color = Color::Black();
    }
}

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}
Renderer::~Renderer() { Shutdown(); }

bool Renderer::Init(const std::string& glslVersionLine) {
    if (impl_->ready) return true;
    if (!impl_->Init(glslVersionLine)) {
        Log::Line("the renderer cannot start; the picture stays empty");
        return false;
    }
    return true;
}

void Renderer::Shutdown() {
    if (impl_) impl_->Release();
}

const RenderStats& Renderer::stats() const { return impl_->stats; }

void Renderer::Render(World& world, int fbWidth, int fbHeight) {
    Impl& d = *impl_;
    d.stats = {};
    if (!d.ready || fbWidth <= 0 || fbHeight <= 0) return;
    if (dynamic_resolution) d.AdjustScale(render_scale);
    d.scene_scale = render_scale;
    d.flat_on = flat_batches;
    d.still_on = still_batches;
    d.timing = time_passes;
    if (d.timing) {
        glFinish();
        d.mark = std::chrono::steady_clock::now();
    }
    if (Screen::width() != fbWidth || Screen::height() != fbHeight) Screen::SetSize(fbWidth, fbHeight, Screen::dpi());
    TextureCache::Collect();
    MeshCache::Collect();
    d.Collect(world);

    // Cameras that draw into textures go first, so the screen shows this frame's pictures.
    std::vector<Camera*> cameras = Camera::allCameras();
    auto screen = std::stable_partition(cameras.begin(), cameras.end(), [](Camera* c) { return c->target_texture != nullptr; });
    // The screen starts black, unless its first camera clears all of it, colour and depth,
    // where it draws: a clear of the whole screen costs the software renderer a pass of its own.
    const bool coveredByCamera = screen != cameras.end() && (*screen)->clear_flags == CameraClearFlags::SolidColor &&
                                 (*screen)->rect == Rect{0, 0, 1, 1} && d.scene_scale >= 0.999f;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, fbWidth, fbHeight);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    if (!coveredByCamera) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | gl::kDepthClear);
    }
    if (d.picture_camera && std::find(cameras.begin(), cameras.end(), d.picture_camera) == cameras.end()) {
        d.picture_camera = nullptr;  // gone: another camera may keep its picture
        d.picture.Drop();
    }
    d.ui_world = &world;
    d.ui_width = fbWidth;
    d.ui_height = fbHeight;
    for (Camera* cam : cameras) d.RenderCamera(*cam, fbWidth, fbHeight, instancing);
    d.PrepareUi();

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, fbWidth, fbHeight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    d.Mark(d.stats.passes.prepare_ms);
    d.stats.ui_draws = d.ui.Draw(fbWidth, fbHeight);
    d.Mark(d.stats.passes.ui_ms);
    gl::CheckErrors("frame");
}

void Renderer::RenderCameraInto(World& world, Camera& camera, const TexturePtr& target) {
    Impl& d = *impl_;
    if (!d.ready || !target || !target->render_target) return;
    d.timing = false;
    d.flat_on = flat_batches;
    d.still_on = still_batches;
    d.Collect(world);
    TexturePtr own = camera.target_texture;
    camera.target_texture = target;
    d.RenderCamera(camera, target->width(), target->height(), instancing);
    camera.target_texture = own;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    gl::CheckErrors("camera picture");
}

std::vector<uint8_t> Renderer::ReadPixels(int width, int height) {
    std::vector<uint8_t> rows(size_t(width) * size_t(height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL reads bottom row first; image files start at the top.
    std::vector<uint8_t> out(rows.size());
    size_t stride = size_t(width) * 4;
    for (int y = 0; y < height; ++y)
        std::copy_n(rows.begin() + std::ptrdiff_t(size_t(y) * stride), stride,
                    out.begin() + std::ptrdiff_t(size_t(height - 1 - y) * stride));
    return out;
}

}  // namespace td
