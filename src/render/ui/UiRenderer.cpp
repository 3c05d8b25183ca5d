// UI drawing: one vertex upload per frame, draws batched by texture and material.
#include "render/ui/UiRenderer.h"

#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTree.h"
#include "render/GlUtil.h"
#include "render/TextureCache.h"
#include "render/ui/UiAtlas.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace td {

namespace {

// Points lie in the canvas plane (z = 0), so depth comes from u_mvp alone. The three locations
// must match the attribute pointers set in Init.
const char* kVertex = R"(
layout(location = 0) in vec2 a_pos;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_mvp;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_mvp * vec4(a_pos, 0.0, 1.0);
}
)";

// Grey is taken after texture, vertex colour and tint are multiplied, and alpha is left alone:
// pure red (1, 0, 0) becomes 0.299 in all three channels.
const char* kFragment = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_tex;
uniform vec4 u_tint;
uniform int u_mode;
out vec4 frag_color;
void main() {
    vec4 c = texture(u_tex, v_uv) * v_color * u_tint;
    if (u_mode == 1) c.rgb = vec3(dot(c.rgb, vec3(0.299, 0.587, 0.114)));
    frag_color = c;
}
)";

// Add fills this by position and Init describes it by offset, so a new or moved field means
// changing both. The uvs are already mapped into the atlas page where one is used.
struct Vertex {
    float x, y, u, v, r, g, b, a;
};

enum class Look { Normal, Grayscale };

struct Batch {
    GLint first = 0;
    GLsizei count = 0;
    TexturePtr texture;
    int atlas_page = -1;  // drawn from this page of the UI atlas instead of `texture`
    // Stays white, because Add multiplies the material's tint into the vertex colours instead;
    // differing tints would otherwise split batches.
    Color tint = Color::White();
    BlendMode blend = BlendMode::Alpha;
    Look look = Look::Normal;
    Matrix4 mvp{1};
    bool world_space = false;
};

// Compares state only; Add checks that the vertex ranges touch. The matrices must match exactly,
// so overlay canvases share a batch only when their scale factors are equal.
bool SameState(const Batch& a, const Batch& b) {
    return a.texture == b.texture && a.atlas_page == b.atlas_page && a.tint == b.tint && a.blend == b.blend && a.look == b.look && a.mvp == b.mvp &&
           a.world_space == b.world_space;
}

}  // namespace

struct UiRenderer::Impl {
    bool tried = false;
    GLuint program = 0, vao = 0, vbo = 0;
    GLint u_mvp = -1, u_tex = -1, u_tint = -1, u_mode = -1;
    std::vector<Vertex> vertices;
    std::vector<Batch> batches;
    std::vector<UiMesh> meshes;
    std::vector<Vector2> placed;  // one mesh's points in canvas units
    UiAtlas atlas;
    bool prepared = false;  // Prepare has run since the last Draw

    bool Init(const std::string& version) {
        // A failed build leaves program at 0 and is not tried again, nor logged again, until
        // Release clears `tried`.
        if (tried) return program != 0;
        tried = true;
        program = gl::LinkProgram(version, kVertex, kFragment, "UI");
        if (!program) {
            Log::Line("ui: the UI shader did not build; the UI is not drawn");
            return false;
        }
        u_mvp = glGetUniformLocation(program, "u_mvp");
        u_tex = glGetUniformLocation(program, "u_tex");
        u_tint = glGetUniformLocation(program, "u_tint");
        u_mode = glGetUniformLocation(program, "u_mode");
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        glBindVertexArray(vao);
        // The buffer has to be bound before the attribute pointers are set: each
        // glVertexAttribPointer call stores the current GL_ARRAY_BUFFER in the vertex array.
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, r)));
        glBindVertexArray(0);
        return true;
    }

    void Release() {
        atlas.Release();
        if (vbo) glDeleteBuffers(1, &vbo);
        if (vao) glDeleteVertexArrays(1, &vao);
        if (program) glDeleteProgram(program);
        // Zeroed names and a cleared `tried` let the next Prepare build everything anew, for
        // instance in a new context.
        vbo = vao = program = 0;
        tried = false;
    }

    // True when the points, under a screen canvas's `mvp` (a scale and a shift), all lie on
    // one side outside the screen. Panels waiting off screen (hidden dialogs) are most of a
    // frame's UI triangles; skipped here, the software renderer never transforms and clips them.
    static bool OffScreen(const std::vector<Vector2>& points, const Matrix4& mvp) {
        // Needs at least one point; Add has already passed over empty meshes.
        Vector2 lo = points[0], hi = points[0];
        for (const Vector2& p : points) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        // Two corners are enough because a scale and a shift keep the box's sides parallel to the
        // axes. The min and max below put them in order again if a scale is negative.
        const Vector4 a = mvp * Vector4(lo, 0, 1), b = mvp * Vector4(hi, 0, 1);
        const Vector2 cl = glm::min(Vector2(a), Vector2(b)), ch = glm::max(Vector2(a), Vector2(b));
        // On a screen 1000 wide at scale 1, a panel from x = 1100 to 1300 starts at clip 2 * 1100
        // / 1000 - 1 = 1.2 and is skipped. One that only touches the edge is kept.
        return ch.x < -1.0f || cl.x > 1.0f || ch.y < -1.0f || cl.y > 1.0f;
    }

    // Adds one element's geometry, in canvas units, as batches drawn with `mvp`.
    void Add(const UiElement& e, const Matrix4& mvp, bool worldSpace) {
        meshes.clear();
        e.graphic->BuildMeshes(e.rect, e.PixelsPerUnit(), meshes);
        for (const UiMesh& m : meshes) {
            if (m.vertices.empty()) continue;
            placed.clear();
            for (const UiVertex& v : m.vertices) placed.push_back(e.to_canvas.Apply(v.position));
            // World-space meshes skip this test, since a camera's matrix is more than a scale and
            // a shift.
            if (!worldSpace && OffScreen(placed, mvp)) continue;
            Batch b;
            // Must be read before this mesh's vertices are appended below, as it is the index of
            // the first of them.
            b.first = GLint(vertices.size());
            b.count = GLsizei(m.vertices.size());
            b.texture = m.texture;
            b.mvp = mvp;
            b.world_space = worldSpace;
            Color tint = Color::White();
            if (const Material* mat = m.material.get()) {
                tint = mat->color();
                if (TexturePtr t = mat->mainTexture()) b.texture = t;
                // Draw knows two blends, so whatever is not additive is drawn as plain alpha.
                b.blend = mat->blend() == BlendMode::Additive ? BlendMode::Additive : BlendMode::Alpha;
                const std::string& shader = mat->shaderName();
                if (shader.find("Gray") != std::string::npos || shader.find("Grey") != std::string::npos)
                    b.look = Look::Grayscale;
            }
            // Pictures whose uvs stay inside them come from the atlas, and the tint rides in
            // the vertex colour, so neighbours with other pictures or tints share the draw.
            Vector4 st(1, 1, 0, 0);
            // A uv of 2 on a repeating picture would land on a neighbour in the page, so one
            // vertex outside keeps the whole mesh on its own texture. The margin of 0.0001
            // forgives rounding.
            bool inside = std::all_of(m.vertices.begin(), m.vertices.end(), [](const UiVertex& v) {
                return v.uv.x >= -1e-4f && v.uv.x <= 1.0001f && v.uv.y >= -1e-4f && v.uv.y <= 1.0001f;
            });
            if (int page = 0; inside && atlas.Place(b.texture, st, page)) {
                // Clearing the texture is what lets two different pictures on the same page
                // compare equal in SameState.
                b.texture = nullptr;
                b.atlas_page = page;
            }
            for (size_t i = 0; i < m.vertices.size(); ++i) {
                const UiVertex& v = m.vertices[i];
                const Vector2 p = placed[i];
                // With scale 0.25 and offset 0.5, a u of 1 becomes 0.75. A mesh that was not
                // offered to the atlas keeps its uvs, as st starts at scale 1 and offset 0.
                vertices.push_back({p.x, p.y, v.uv.x * st.x + st.z, v.uv.y * st.y + st.w, v.color.r * tint.r,
                                    v.color.g * tint.g, v.color.b * tint.b, v.color.a * tint.a});
            }
            // Only the last batch may grow, which keeps the painting order: states A, B, A make
            // three draws. A batch at 0 with 6 vertices followed by one at 6 with 12 becomes 18
            // vertices from 0.
            if (!batches.empty() && SameState(batches.back(), b) && batches.back().first + batches.back().count == b.first)
                batches.back().count += b.count;
            else
                batches.push_back(std::move(b));
        }
    }

    void Draw() {
        // Comes before the early return, so a frame without batches still closes the atlas's
        // BeginFrame with a Flush.
        atlas.Flush();
        if (batches.empty()) return;
        glUseProgram(program);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STREAM_DRAW);
        glActiveTexture(GL_TEXTURE0);
        glUniform1i(u_tex, 0);
        glEnable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glDisable(GL_SCISSOR_TEST);
        // Overlapping translucent elements must not hide each other through the depth buffer, so
        // depth is tested at most, not written.
        glDepthMask(GL_FALSE);
        for (const Batch& b : batches) {
            // World-space UI sits among the scene: behind what stands in front of it.
            if (b.world_space) {
                glEnable(GL_DEPTH_TEST);
                glDepthFunc(GL_LEQUAL);
            } else {
                glDisable(GL_DEPTH_TEST);
            }
            // Additive light leaves the framebuffer's alpha as it was. Plain alpha builds up
            // coverage: 0.5 drawn over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
            if (b.blend == BlendMode::Additive)
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            else
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            GLuint tex = b.atlas_page >= 0 ? atlas.texture(b.atlas_page) : b.texture ? TextureCache::Get(b.texture) : 0;
            glBindTexture(GL_TEXTURE_2D, tex ? tex : TextureCache::White());
            glUniformMatrix4fv(u_mvp, 1, GL_FALSE, glm::value_ptr(b.mvp));
            glUniform4f(u_tint, b.tint.r, b.tint.g, b.tint.b, b.tint.a);
            glUniform1i(u_mode, b.look == Look::Grayscale ? 1 : 0);
            glDrawArrays(GL_TRIANGLES, b.first, b.count);
        }
        // Turned on again because glClear obeys the depth mask too; left off, the next depth clear
        // would do nothing.
        glDepthMask(GL_TRUE);
        glDisable(GL_DEPTH_TEST);
        glBindVertexArray(0);
        glUseProgram(0);
    }
};

UiRenderer::UiRenderer() : impl_(std::make_unique<Impl>()) {}
// Defined here, where Impl is complete, as unique_ptr needs that to delete it. The program and
// buffers are freed by Release, not by this.
UiRenderer::~UiRenderer() = default;

void UiRenderer::Release() { impl_->Release(); }

int UiRenderer::DrawUi(World& world, int fbWidth, int fbHeight, const std::string& glslVersion) {
    Prepare(world, fbWidth, fbHeight, glslVersion);
    return Draw(fbWidth, fbHeight);
}

void UiRenderer::Prepare(World& world, int fbWidth, int fbHeight, const std::string& glslVersion) {
    Impl& d = *impl_;
    // Emptied before the early return, so a refused Prepare leaves nothing of the previous frame
    // behind.
    d.vertices.clear();
    d.batches.clear();
    d.prepared = false;
    // The size is checked first, so a window without area does not trigger the shader build. Init
    // needs a current GL context.
    if (fbWidth <= 0 || fbHeight <= 0 || !d.Init(glslVersion)) return;
    d.prepared = true;
    GlyphAtlas::Shared().BeginFrame();
    d.atlas.BeginFrame();

    std::vector<UiElement> elements = UiTree::Collect(world);
    // Layout is in Screen pixels and the viewport does the high-dpi scaling: with a Screen 800
    // wide and a framebuffer 1600 wide, x = 400 is clip 0, framebuffer pixel 800.
    float sw = Screen::width() > 0 ? float(Screen::width()) : float(fbWidth);
    float sh = Screen::height() > 0 ? float(Screen::height()) : float(fbHeight);
    Matrix4 screenToClip = glm::ortho(0.0f, sw, 0.0f, sh, -1.0f, 1.0f);

    // World-space canvases first (among the scene), then the screen overlays in order.
    if (Camera* cam = Camera::main()) {
        // Without a main camera the world-space canvases are left out of the frame.
        Matrix4 viewProj = cam->projectionMatrix() * cam->worldToCameraMatrix();
        for (const UiElement& e : elements)
            if (e.canvas->render_mode == RenderMode::WorldSpace) d.Add(e, viewProj * e.canvas->CanvasToWorldMatrix(), true);
    }
    for (const UiElement& e : elements) {
        if (e.canvas->render_mode != RenderMode::ScreenSpaceOverlay) continue;
        float s = e.canvas->scaleFactor();
        d.Add(e, screenToClip * glm::scale(Matrix4(1), Vector3(s, s, 1)), false);
    }
}

int UiRenderer::Draw(int fbWidth, int fbHeight) {
    Impl& d = *impl_;
    if (!d.prepared) return 0;
    // One Prepare serves one Draw; a second Draw without a new Prepare returns 0.
    d.prepared = false;
    glViewport(0, 0, fbWidth, fbHeight);
    d.Draw();
    return int(d.batches.size());
}

}  // namespace td
