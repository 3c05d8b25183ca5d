// Far pictures of figures: the atlas, which figures become pictures, the quads.
#include "render/Impostors.h"

#include "render/HashMix.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/Log.h"
#include "render/GlUtil.h"

#include <algorithm>
#include <cmath>

namespace td {

namespace {

// The corner runs from -1 to 1, so it scales the half size directly and, halved and shifted to
// 0..1, picks the point within the cell's rectangle.
const char* const kQuadVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 4) in vec4 aCentreSize;
layout(location = 5) in vec3 aRight;
layout(location = 6) in vec3 aUp;
layout(location = 7) in vec4 aCell;
uniform mat4 uViewProj;
out vec2 vUv;
void main() {
    vec3 world = aCentreSize.xyz + (aRight * aCorner.x + aUp * aCorner.y) * aCentreSize.w;
    vUv = aCell.xy + (aCorner * 0.5 + 0.5) * aCell.zw;
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// Pictures are drawn about one texel a pixel and read texel by texel, as crisp as the meshes;
// the cleared cell around the figure is clear.
const char* const kQuadFragment = R"(
in vec2 vUv;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
    vec4 c = texture(uAtlas, vUv);
    if (c.a < 0.5) discard;
    fragColor = vec4(c.rgb, 1.0);
}
)";

// The sum of the attribute sizes given to quads_.Init (4 + 3 + 3 + 4). Choose writes quads in this
// layout, and pictured() divides by it to count them.
constexpr size_t kQuadFloats = 14;  // centre + half size, right, up, cell rectangle

using hash::Mix;

// Collects drawable renderers parent first, in child order, so an unchanged hierarchy gives the
// same list and the same look hash. An inactive object cuts off its whole subtree, while a
// disabled renderer leaves its children in.
void Walk(Transform* t, std::vector<MeshRenderer*>& out) {
    GameObject* o = t->gameObject();
    if (!o->activeInHierarchy()) return;
    if (auto* mr = o->GetComponent<MeshRenderer>())
        if (mr->isActiveAndEnabled() && mr->mesh && mr->sharedMaterial()) out.push_back(mr);
    for (Transform* c : t->children()) Walk(c, out);
}

// The direction a picture is taken along, in the figure's frame, from its steps.
Vector3 StepDirection(int yaw, int pitch) {
    // The reverse of the rounding in Choose: yaw 4, pitch 0 gives 90 degrees and the direction
    // (1,0,0); a positive pitch looks down, so pitch 3 gives y = -0.5.
    float a = 2 * Mathf::PI * static_cast<float>(yaw) / Impostors::kYawSteps;
    float p = Mathf::Deg2Rad * static_cast<float>(pitch * Impostors::kPitchStepDegrees);
    return {std::sin(a) * std::cos(p), -std::sin(p), std::cos(a) * std::cos(p)};
}

}  // namespace

bool Impostors::Init(const std::string& v) {
    program_ = gl::LinkProgram(v, kQuadVertex, kQuadFragment, "Impostor");
    if (!program_) return false;
    u_view_proj_ = glGetUniformLocation(program_, "uViewProj");
    u_atlas_ = glGetUniformLocation(program_, "uAtlas");

    // Per quad: centre and half size, right, up, the cell's rectangle.
    quads_.Init({{4, 4}, {5, 3}, {6, 3}, {7, 4}}, 1.0f);
    return true;
}

// An atlas is made when its first picture is taken, so screens without figures (or without
// figures that large) never hold it.
bool Impostors::MakeAtlas(int size) {
    Atlas& a = atlases_[size_t(size)];
    const int side = kCellPixels[size_t(size)] * kAtlasCells[size_t(size)];
    a.texture = gl::NewTexture(side, side);
    // NewTexture leaves the texture bound with linear filters. Nearest replaces them here, so
    // neighbouring cells and the clear surround do not blend into a figure's edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenRenderbuffers(1, &a.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, a.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, side, side);
    glGenFramebuffers(1, &a.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, a.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, a.texture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, a.depth);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    a.cells.assign(size_t(kAtlasCells[size_t(size)] * kAtlasCells[size_t(size)]), Cell{});
    if (!complete) {
        Log::Line("no atlas for far pictures of figures; they are drawn as meshes");
        // Releases the program as well as the atlases, so Collect and Choose return early from
        // then on and the failing atlas is not tried again each frame, until another Init.
        Release();
    }
    return complete;
}

void Impostors::ReleaseAtlas(Atlas& a) {
    // MakeAtlas creates the three GL objects together, so the texture stands for all of them. The
    // reset also drops the cells, their keys and the quads.
    if (a.texture) {
        glDeleteFramebuffers(1, &a.framebuffer);
        glDeleteRenderbuffers(1, &a.depth);
        glDeleteTextures(1, &a.texture);
    }
    a = Atlas{};
}

void Impostors::Release() {
    if (!program_) return;
    glDeleteProgram(program_);
    for (Atlas& a : atlases_) ReleaseAtlas(a);
    quads_.Release();
    program_ = 0;
}

// What of a material shows in a picture: the material itself, its colours and its texture (a
// colour set on the same material is another look). Worked out once a frame per material.
uint64_t Impostors::MaterialKey(const Material& m) {
    // The entry goes in first, with 0 as a placeholder, and is filled below; a material shared by
    // many parts is hashed once per Collect.
    auto [it, fresh] = material_keys_.try_emplace(&m, 0);
    if (!fresh) return it->second;
    uint64_t k = reinterpret_cast<uintptr_t>(&m);
    Color c = m.GetColor("_Color");
    Color e = m.HasProperty("_EmissionColor") ? m.GetColor("_EmissionColor") : Color::Black();
    // Colours are rounded to steps of 1/4096, so a difference too small to see does not ask for a
    // new picture.
    for (float x : {c.r, c.g, c.b, c.a, e.r, e.g, e.b}) k = Mix(k, uint64_t(std::lround(x * 4096.0f)));
    it->second = Mix(k, reinterpret_cast<uintptr_t>(m.mainTexture().get()));
    return it->second;
}

// Rebuilds the frame's list of figures. Each figure owns a contiguous run of parts_, and
// figure_of_ leads from a renderer back to its figure. The frame number advances here and not in
// Choose, so cells used by one camera stay protected from eviction while the frame's other cameras
// choose.
void Impostors::Collect(World& world) {
    ++frame_;
    material_keys_.clear();
    figures_.clear();
    parts_.clear();
    figure_of_.clear();
    if (!program_) return;
    std::vector<MeshRenderer*> found;
    for (ImpostorGroup* g : world.FindObjectsOfType<ImpostorGroup>()) {
        // A negative pose keeps the figure out of the list, so its parts are drawn as meshes.
        if (!g->isActiveAndEnabled() || g->pose < 0) continue;
        found.clear();
        for (const Ref<GameObject>& p : g->parts)
            if (p) Walk(p->transform(), found);
        if (found.empty()) continue;
        Figure f{g, g->transform()->localToWorldMatrix(), 0, parts_.size(), found.size(), 0};
        Vector3 s = g->transform()->lossyScale();
        // Under uneven scaling the largest axis is used, so the scaled radius still covers the
        // figure.
        f.scale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
        Matrix4 toGroup = glm::inverse(f.world);
        uint64_t look = uint64_t(found.size());
        for (MeshRenderer* mr : found) {
            parts_.push_back({mr, toGroup * mr->transform()->localToWorldMatrix()});
            // The mesh version makes a mesh edited in place count as another look. Where the parts
            // sit is not hashed; the pose in the key has to tell such pictures apart.
            look = Mix(Mix(Mix(look, reinterpret_cast<uintptr_t>(mr->mesh.get())), mr->mesh->version()), MaterialKey(*mr->sharedMaterial()));
            // The index this figure gets when it is pushed after the loop.
            figure_of_[mr] = figures_.size();
        }
        f.look = look;
        figures_.push_back(f);
    }
}

size_t Impostors::KeyHash::operator()(const Key& k) const {
    // The three steps are packed without overlap: yaw and heading are 0 to 15, pitch is -8 to 8
    // and is shifted positive by 32. Yaw 3, heading 5, pitch -2 gives (3 * 64 + 5) * 64 + 30 =
    // 12638.
    return size_t(Mix(Mix(k.look, uint64_t(k.pose)), uint64_t((k.yaw * 64 + k.heading) * 64 + k.pitch + 32)));
}

// A cell for a new picture: a free one, or the one used longest ago (not this frame); -1 when
// every cell is in use this frame.
int Impostors::Take(Atlas& a, const Key& key, float radius) {
    int best = -1;
    for (int i = 0; i < static_cast<int>(a.cells.size()); ++i) {
        const Cell& c = a.cells[size_t(i)];
        // A cell never used ends the search at once, so old pictures are kept while free cells
        // remain.
        if (c.used < 0) {
            best = i;
            break;
        }
        if (c.used < frame_ && (best < 0 || c.used < a.cells[size_t(best)].used)) best = i;
    }
    if (best < 0) return -1;
    Cell& c = a.cells[size_t(best)];
    // The evicted picture's key must go before the cell is overwritten, or it would still lead to
    // a cell showing another figure.
    if (c.used >= 0) a.cell_of.erase(c.key);
    // Marked as used this frame, so a later figure in the same frame cannot take it. The key is
    // findable before the picture is drawn, so the caller must draw each job before the next
    // Choose clears the list.
    c = {key, frame_, radius};
    a.cell_of[key] = best;
    ++taken_;
    return best;
}

// Decides for one camera which figures become quads, and queues the pictures not yet held. Results
// of the previous camera are wiped before the early returns, so under an orthographic camera every
// figure falls back to its meshes. A figure that fails a test below is simply left unpictured.
void Impostors::Choose(const View& v) {
    jobs_.clear();
    for (Atlas& a : atlases_) a.quads.clear();
    for (Figure& f : figures_) f.pictured = false;
    if (!program_ || !v.perspective || figures_.empty()) return;
    // Another sun, another set of pictures.
    uint64_t light = 0;
    // Light is rounded to steps of 1/1024, so tiny drifts keep the pictures. A larger change
    // empties the cells but keeps the textures for reuse.
    for (float x : {v.to_light.x, v.to_light.y, v.to_light.z, v.light.r, v.light.g, v.light.b, v.ambient.r, v.ambient.g, v.ambient.b})
        light = Mix(light, uint64_t(std::lround(x * 1024.0f)));
    if (light != light_key_) {
        light_key_ = light;
        for (Atlas& a : atlases_) {
            a.cell_of.clear();
            std::fill(a.cells.begin(), a.cells.end(), Cell{});
        }
    }
    for (size_t i = 0; i < figures_.size(); ++i) {
        Figure& f = figures_[i];
        if (!v.camera->SeesLayer(f.group->gameObject()->layer)) continue;
        Vector3 centre = Vector3(f.world * Vector4(f.group->centre, 1.0f));
        float radius = f.group->radius * f.scale;
        bool visible = true;
        for (const Vector4& p : v.planes)
            if (glm::dot(Vector3(p), centre) + p.w < -radius * glm::length(Vector3(p))) visible = false;
        if (!visible) continue;
        float depth = Vec3::Dot(centre - v.eye, v.forward);
        // A centre level with the eye or behind it would make the division below blow up or change
        // sign.
        if (depth < 1e-3f) continue;
        float perUnit = v.pixels_per_unit / depth;
        // For example, 800 pixels per unit at depth 40 leaves 20, so a radius of 1 is 20 pixels:
        // too large for the 32-pixel cells (17.6), within the 48-pixel ones (26.4).
        const int size = SizeFor(radius * perUnit);
        if (size < 0) continue;
        Atlas& atlas = atlases_[size_t(size)];

        // The side it is seen from and the side the sun is on, in steps.
        Matrix4 toGroup = glm::inverse(f.world);
        // The fourth component 0 makes this a direction, so the figure's position does not enter.
        Vector3 look = Vec3::Normalize(Vector3(toGroup * Vector4(centre - v.eye, 0.0f)));
        int yaw = static_cast<int>(std::lround(std::atan2(look.x, look.z) / (2 * Mathf::PI) * kYawSteps));
        // Rounding gives -8 to 8; wrapping brings it to 0 to 15, so -3 becomes 13, and -8 and 8
        // name the same side.
        yaw = ((yaw % kYawSteps) + kYawSteps) % kYawSteps;
        int pitch = std::clamp(static_cast<int>(std::lround(Mathf::Rad2Deg * std::asin(std::clamp(-look.y, -1.0f, 1.0f)) / kPitchStepDegrees)), -8, 8);
        // The figure's own forward axis in the world. The picture is lit in the figure's frame, so
        // two figures seen from the same side but turned differently need separate pictures.
        Vector3 heading = Vector3(f.world[2]);
        int turn = static_cast<int>(std::lround(std::atan2(heading.x, heading.z) / (2 * Mathf::PI) * kYawSteps));
        turn = ((turn % kYawSteps) + kYawSteps) % kYawSteps;
        const Key key{f.look, f.group->pose, yaw, pitch, turn};

        int cell;
        // Figures with equal keys share a cell: the first queues the picture, and later ones find
        // it here in the same pass, without a second job.
        if (auto it = atlas.cell_of.find(key); it != atlas.cell_of.end()) {
            cell = it->second;
            atlas.cells[size_t(cell)].used = frame_;
        } else {
            // Comes after the lookup, so figures whose picture is already held are still pictured
            // once the frame's quota is spent.
            if (static_cast<int>(jobs_.size()) >= kNewPerFrame) continue;
            if (!atlas.texture && !MakeAtlas(size)) {
                // No atlas, no pictures: every figure keeps its meshes.
                jobs_.clear();
                for (Figure& g : figures_) g.pictured = false;
                return;
            }
            // The picture's sphere holds every part.
            float r = 0;
            for (size_t k = f.first; k < f.first + f.count; ++k) {
                Bounds b = parts_[k].renderer->mesh->bounds();
                for (int c = 0; c < 8; ++c) {
                    Vector3 corner = b.center + b.extents * Vector3(c & 1 ? 1 : -1, c & 2 ? 1 : -1, c & 4 ? 1 : -1);
                    // Measured from the group's centre over the eight corners of each part's
                    // bounds. The group's own radius only serves culling and the choice of size.
                    r = std::max(r, glm::length(Vector3(parts_[k].in_group * Vector4(corner, 1.0f)) - f.group->centre));
                }
            }
            r *= 1.04f;  // a clear edge
            cell = Take(atlas, key, r);
            if (cell < 0) continue;
            Vector3 d = StepDirection(yaw, pitch);
            Vector3 up = std::fabs(d.y) > 0.99f ? Vec3::forward : Vec3::up;
            // The eye stands 2r before the centre, so the sphere spans depths r to 3r, inside the
            // projection's 0.01r to 4r.
            Matrix4 view = glm::inverse(TRS(f.group->centre - d * (2 * r), Quat::LookRotation(d, up), Vec3::one));
            Job j;
            j.group = i;
            j.size = size;
            j.cell = cell;
            j.view_proj = glm::orthoLH_NO(-r, r, -r, r, 0.01f * r, 4 * r) * view;
            j.to_light = Vec3::Normalize(Vector3(toGroup * Vector4(v.to_light, 0.0f)));
            // A figure's unit is scale world units long: 20 pixels per world unit at scale 0.5 is
            // 10 per figure unit.
            j.pixels_per_unit = perUnit * f.scale;
            jobs_.push_back(j);
        }
        f.pictured = true;

        // The quad faces the eye, a little before the figure's middle so the ground under it
        // never cuts it; its size keeps the figure's size on screen.
        const Cell& c = atlas.cells[size_t(cell)];
        // The radius the picture was framed with, brought to world size, so the quad matches the
        // cell's full extent.
        float r = c.radius * f.scale;
        Vector3 toEye = v.eye - centre;
        float distance = glm::length(toEye);
        Vector3 along = -toEye / distance;
        // Capped at half the distance, so the quad stays in front of a near eye.
        float pull = std::min(0.6f * r, 0.5f * distance);
        Vector3 at = centre + toEye / distance * pull;
        // Shrinks with the distance left: r = 1 at distance 10 is pulled 0.6 forward and gets half
        // size 0.94, and 0.94 / 9.4 is the same angle as 1 / 10.
        float half = r * (distance - pull) / distance;
        Vector3 worldUp = Vector3(f.world[1]);
        Vector3 right = Vec3::Normalize(glm::cross(Vec3::Normalize(worldUp), along));
        Vector3 upOnScreen = glm::cross(along, right);
        const int across = kAtlasCells[size_t(size)];
        const float inv = 1.0f / static_cast<float>(across);
        // Cells run row by row: cell 83 of 40 across is column 3, row 2, so its corner is at
        // (0.075, 0.05). BeginCell must use the same layout.
        float cx = static_cast<float>(cell % across) * inv, cy = static_cast<float>(cell / across) * inv;
        atlas.quads.insert(atlas.quads.end(), {at.x, at.y, at.z, half, right.x, right.y, right.z, upOnScreen.x, upOnScreen.y,
                                               upOnScreen.z, cx, cy, inv, inv});
    }
}

int Impostors::pictured(int size) const {
    size_t floats = 0;
    for (int s = 0; s < kSizes; ++s)
        if (size < 0 || size == s) floats += atlases_[size_t(s)].quads.size();
    return static_cast<int>(floats / kQuadFloats);
}

int Impostors::held() const {
    size_t n = 0;
    for (const Atlas& a : atlases_) n += a.cell_of.size();
    return static_cast<int>(n);
}

bool Impostors::Skips(const MeshRenderer* r) const {
    auto it = figure_of_.find(r);
    // Reflects the latest Choose, so ask before choosing for another camera. A renderer outside
    // every figure is not skipped.
    return it != figure_of_.end() && figures_[it->second].pictured;
}

const std::vector<Impostors::Part>& Impostors::PartsOf(const Job& j, size_t& first, size_t& count) const {
    first = figures_[j.group].first;
    count = figures_[j.group].count;
    return parts_;
}

void Impostors::BeginCell(const Job& j) {
    const int side = kCellPixels[size_t(j.size)], across = kAtlasCells[size_t(j.size)];
    glBindFramebuffer(GL_FRAMEBUFFER, atlases_[size_t(j.size)].framebuffer);
    int x = (j.cell % across) * side, y = (j.cell / across) * side;
    glViewport(x, y, side, side);
    glEnable(GL_SCISSOR_TEST);
    // The viewport does not limit glClear; without the scissor, clearing one cell would wipe the
    // whole atlas.
    glScissor(x, y, side, side);
    // Clearing obeys the write masks, so masks left off by earlier drawing would keep the old
    // picture in the cell.
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Alpha 0 marks the surround, which the quad's shader discards.
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | gl::kDepthClear);
}

void Impostors::EndCells() {
    // The viewport is left at the last cell, so the caller sets its own before drawing on.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Needs the queued cells drawn first, as the quads sample them. The program, the blend and cull
// switches and the texture binding are left as set here.
int Impostors::Draw(const Matrix4& viewProj) {
    draws_ = 0;
    const int n = pictured();
    if (n == 0) return 0;
    glUseProgram(program_);
    glUniformMatrix4fv(u_view_proj_, 1, GL_FALSE, &viewProj[0][0]);
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(u_atlas_, 0);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    for (const Atlas& a : atlases_) {
        if (a.quads.empty()) continue;
        glBindTexture(GL_TEXTURE_2D, a.texture);
        quads_.Draw(a.quads.data(), a.quads.size() / kQuadFloats);
        ++draws_;
    }
    return n;
}

}  // namespace td
