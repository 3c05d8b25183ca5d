/*
 * Settles a shot effect's reach once at start, then shapes the visuals to it. A beam picks its
 * reach from a nearby end marker, the shot's own mark or its default length, and Apply puts that
 * on the child "bolt", either as a z scale or as a newly built zig-zag mesh. Later frames only
 * rebuild jagged bolts from the stored reach and a changing seed. Particle cones have their start
 * speeds multiplied instead.
 */
#include "presentation/BeamStretch.h"

#include "combat/ImpactFx.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "core/ArtNoise.h"

#include <algorithm>

namespace td {

void BeamStretch::Start() {
    reach_ = length;
    // Seeding from the instance ID gives separate beams different zig-zags.
    seed_ = static_cast<uint32_t>(GetInstanceID());
    if (const EffectReach* shot = GetComponent<EffectReach>(); shot && shot->reach > 0) reach_ = shot->reach;
    if (!seek_end) {
        Apply();
        return;
    }
    Vector3 from = transform()->position(), ahead = transform()->forward();
    // Starts beyond the limit so that an end at exactly max_length can still win. With no match,
    // reach_ keeps the value set above.
    float best = max_length + 1;
    World::Current().ForEachObjectOfType<BeamEnd>([&](BeamEnd* end) {
        Vector3 d = end->transform()->position() - from;
        float dist = Vec3::Magnitude(d);
        // An end at almost the same position has no usable direction for the angle test, so it is
        // skipped.
        if (dist < 1e-4f || dist > max_length || Vec3::Angle(d, ahead) > max_angle) return;
        if (dist < best) best = dist, reach_ = dist;
    });
    Apply();
}

void ConeStretch::Start() {
    const EffectReach* shot = GetComponent<EffectReach>();
    if (!shot || shot->reach <= 0 || made_for <= 0) return;
    // A reach of 6 on a cone made for 3 gives k = 2. Speeds are multiplied in place, so a second
    // run would scale them again.
    const float k = shot->reach / made_for;
    // Every system of the cone, this object's and its children's, without listing them first.
    auto scale = [k](GameObject* o, auto& self) -> void {
        for (const auto& c : o->components())
            if (auto* ps = dynamic_cast<ParticleSystem*>(c.get())) {
                ps->start_speed.min *= k;
                ps->start_speed.max *= k;
            }
        for (Transform* child : o->transform()->children())
            if (child->gameObject()->activeInHierarchy()) self(child->gameObject(), self);
    };
    if (gameObject()->activeInHierarchy()) scale(gameObject(), scale);
}

void BeamStretch::Update() {
    // A bolt skipped while the world was not drawn is made up for here without waiting for the
    // flicker timer.
    if (bolt_stale_) Apply();  // the world is drawn again
    if (!jagged) return;
    timer_ += Time::deltaTime();
    if (timer_ < flicker) return;
    timer_ = 0;
    ++seed_;
    Apply();
}

void BeamStretch::Apply() {
    Transform* bolt = transform()->Find("bolt");
    if (!bolt) return;
    if (jagged) {
        // A new zig-zag is a new mesh: not made where nothing draws it.
        bolt_stale_ = !gameObject()->world()->drawn();
        if (bolt_stale_) return;
        if (auto* r = bolt->gameObject()->GetComponent<MeshRenderer>()) r->mesh = Bolt(reach_, width, seed_);
    } else {
        // Only z changes, so the bolt keeps its thickness.
        Vector3 s = bolt->localScale();
        bolt->SetLocalScale({s.x, s.y, reach_});
    }
}

MeshPtr BeamStretch::Bolt(float len, float w, uint32_t seed) {
    Mesh m;
    // Pieces are about 0.25 long, and at least three: a length of 3 gives 12, a length of 0.5
    // still gives 3.
    int n = std::max(3, static_cast<int>(len / 0.25f));
    std::vector<Vector3> path;
    for (int i = 0; i <= n; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(n);
        // The two end points get no sideways offset, so the bolt starts and finishes exactly on
        // the axis.
        float amp = (i == 0 || i == n) ? 0.0f : 0.12f;
        path.push_back({(ArtNoise::Hash(i, 1, seed) - 0.5f) * 2 * amp, (ArtNoise::Hash(i, 2, seed) - 0.5f) * 2 * amp, t * len});
    }
    // Two crossed strips so the bolt reads from any side.
    for (Vector3 side : {Vector3(w, 0, 0), Vector3(0, w, 0)}) {
        Vector3 normal = side.x != 0 ? Vector3(0, 1, 0) : Vector3(-1, 0, 0);
        uint32_t base = static_cast<uint32_t>(m.vertices.size());
        for (int i = 0; i <= n; ++i) {
            // Narrows from full size to 0.4 at the far end. The strip extends w to each side, so w
            // = 0.06 starts 0.12 wide and ends 0.048 wide.
            float taper = 1.0f - 0.6f * static_cast<float>(i) / static_cast<float>(n);
            for (float s : {-1.0f, 1.0f}) {
                m.vertices.push_back(path[static_cast<size_t>(i)] + side * (s * taper));
                m.normals.push_back(normal);
                m.uv.push_back({s < 0 ? 0.0f : 1.0f, static_cast<float>(i) / static_cast<float>(n)});
            }
        }
        for (int i = 0; i < n; ++i) {
            // Each path point added two vertices, so piece i starts at base + 2i and its two
            // triangles share the edge from a + 1 to a + 2.
            uint32_t a = base + static_cast<uint32_t>(2 * i);
            m.indices.insert(m.indices.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
        }
    }
    m.name = "bolt";
    return std::make_shared<Mesh>(std::move(m));
}

}  // namespace td
