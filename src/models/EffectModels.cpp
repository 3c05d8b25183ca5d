/*
 * Builds the game's visual effects as small trees of game objects: flying projectiles, beams with
 * their hit effects, and bursts such as explosions, gas, dust and level-ups. Each builder makes a
 * root node under the given parent, hangs coloured meshes and particle emitters on it and returns
 * the root to the caller. Emitters are written as Recipe values that Apply copies into a
 * ParticleSystem. Timed effects carry an EffectLife on the root, while the four projectiles have
 * none and loop their trails, so whoever launches one must also end it. Models that fly or stretch
 * are laid out along +z. The quad and the rod are built once and shared.
 */
#include "models/EffectModels.h"

#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "models/ArtKit.h"
#include "models/ArtTextures.h"
#include "presentation/BeamStretch.h"
#include "presentation/EffectLife.h"
#include "models/Shapes.h"


namespace td {

namespace {

const Quaternion kUp = Quat::Euler(-90, 0, 0);    // turns an emitter's +z to point up
const Quaternion kBack = Quat::Euler(0, 180, 0);  // ... or backwards
const Quaternion kFlat = Quat::Euler(90, 0, 0);   // lays a quad on the ground, facing up

// Built on the first call and kept for the whole run, so the returned reference stays valid. Shock
// rings and the scorch mark share this mesh, so size it through the part's scale or EffectLife,
// not by changing the mesh.
const MeshPtr& Quad() {
    static MeshPtr q = Mesh::Quad(1, 1);
    return q;
}

// A unit rod from z = 0 to z = 1, for beams scaled along z.
const MeshPtr& Rod() {
    static MeshPtr rod = [] {
        MeshBuilder b;
        // The turn lays the cylinder's y axis along z, and the half-unit offset moves its near end
        // to the origin. Scaling z by 3 then makes it run from 0 to 3 with its start still in
        // place; a centred rod would grow both ways.
        b.Add(ArtKit::Cylinder(), Vector3(0, 0, 0.5f), Quat::Euler(90, 0, 0), Vec3::one, Color::White());
        return b.Build("rod");
    }();
    return rod;
}

// Lays a mesh's own y axis along z. Scales given with it are in the mesh's axes, so y is the
// length: (0.024, 0.32, 0.024) is a thin shaft 0.32 long.
const Quaternion kAlongZ = Quat::Euler(90, 0, 0);

// One particle emitter, described by its values; unset values are a sensible default.
struct Recipe {
    // The builders fill a Recipe with designated initializers, which C++ accepts only in
    // declaration order, so moving a field here stops the recipes that use it from compiling.
    int burst = 0;          // particles at the start
    float rate = 0;         // per second while it emits
    float duration = 0.2f;  // how long it emits
    bool loop = false;
    // One number gives a fixed value, a pair such as {0.35f, 0.6f} a range.
    MinMax life{0.5f}, speed{1.0f}, size{0.1f};
    float grow = 1;         // size at the end of a particle's life, times its start
    float gravity = 0;
    ParticleShape shape = ParticleShape::Sphere;
    float radius = 0, angle = 25;
    Color from = Color::White(), to = Color::Clear();
    // The two ends of the start colour range, apart from the change over life in from and to. A
    // recipe that wants coloured particles sets both, since setting tint alone would leave white
    // at the other end.
    Color tint = Color::White(), tint_max = Color::White();
    // Null picks the soft disc in Apply.
    TexturePtr texture = nullptr;
    bool additive = false;
};

// Writes every Recipe field, defaults included, so nothing set earlier on these properties of the
// system survives.
void Apply(ParticleSystem& ps, const Recipe& r) {
    ps.looping = r.loop;
    ps.duration = r.duration;
    ps.rate_over_time = r.rate;
    // Cleared first because the next line assigns only when there is a burst; a rate-only recipe
    // must end up with no bursts.
    ps.bursts.clear();
    if (r.burst > 0) ps.bursts = {{0.0f, r.burst}};
    ps.start_lifetime = r.life;
    ps.start_speed = r.speed;
    ps.start_size = r.size;
    ps.size_over_lifetime_end = r.grow;
    ps.gravity_modifier = r.gravity;
    ps.shape = r.shape;
    ps.shape_radius = r.radius;
    ps.shape_angle = r.angle;
    ps.start_color = r.tint;
    ps.start_color_max = r.tint_max;
    ps.color_over_lifetime = {r.from, r.to};
    ps.material = ArtKit::Particles(r.texture ? r.texture : ArtTextures::SoftDisc(), r.additive);
}

// Gives each emitter a child node of its own, so that one effect can hold several systems with
// different places and directions. Turn it with q: directed shapes emit along the node's +z.
ParticleSystem* Emitter(World& world, Transform* parent, const std::string& name, const Recipe& recipe, Vector3 at = Vec3::zero,
                        Quaternion q = Quat::Identity()) {
    GameObject* obj = ArtKit::Node(world, parent, name, at, q);
    auto* ps = obj->AddComponent<ParticleSystem>();
    Apply(*ps, recipe);
    return ps;
}

// Returns the same object so that a builder can wrap the creation of its root in one expression.
// Every call adds another EffectLife, so call it once per object. Fading is asked for on the mesh
// parts, not on the roots.
GameObject* Life(GameObject* obj, float seconds, bool fade = false) {
    auto* life = obj->AddComponent<EffectLife>();
    life->seconds = seconds;
    life->fade = fade;
    return obj;
}

// A flat glowing ring that widens and fades.
void ShockRing(World& world, Transform* parent, Color c, float from, float to, float seconds) {
    // Lifted 0.05 off the ground so the flat ring does not share a plane with it and flicker. The
    // quad is one unit wide, so from and to are widths, not radii: BuildGasCloud passes radius *
    // 2.
    GameObject* ring = ArtKit::Part(world, parent, "ring", Quad(), ArtKit::Additive(c, ArtTextures::Ring()), Vector3(0, 0.05f, 0), kFlat);
    auto* life = ring->AddComponent<EffectLife>();
    life->seconds = seconds;
    life->grow_from = from;
    life->grow_to = to;
    life->fade = true;
}

// The end colour is the start colour with zero alpha, so the smoke thins without changing hue.
// With size 0.12 puffs start 0.084 to 0.12 wide and grow by 2.2, to 0.264 at the widest.
void SmokeTrail(World& world, Transform* parent, Color c, float rate, float size) {
    Emitter(world, parent, "trail",
            {.rate = rate, .loop = true, .life = {0.35f, 0.6f}, .speed = {0.05f, 0.2f}, .size = {size * 0.7f, size}, .grow = 2.2f,
             .radius = 0.02f, .from = c, .to = ArtKit::WithAlpha(c, 0), .texture = ArtTextures::Puff()});
}

}  // namespace

// The shaft is centred at z = -0.1 and 0.32 long, so it runs from -0.26 to 0.06, with the tip in
// front. The trail starts at -0.25, just inside the tail; move it if the length changes.
GameObject* EffectModels::BuildBolt(World& world, Transform* parent) {
    GameObject* root = ArtKit::Node(world, parent, "bolt");
    MeshBuilder b;
    b.Add(ArtKit::Cylinder(), Vector3(0, 0, -0.1f), kAlongZ, Vector3(0.024f, 0.32f, 0.024f), Color::Hex(0xf2e6c8));
    b.Add(ArtKit::Cone(), Vector3(0, 0, 0.09f), kAlongZ, Vector3(0.05f, 0.08f, 0.05f), Color::Hex(0xd8dde6));
    // Three fins 120 degrees apart around the flight axis. Turning the small upward offset by the
    // same angle pushes each fin outward from the shaft, and only then is it moved back to the
    // tail.
    for (int k = 0; k < 3; ++k)
        b.Add(ArtKit::Cube(), Quat::AngleAxis(120.0f * static_cast<float>(k), Vec3::forward) * Vector3(0, 0.022f, 0) + Vector3(0, 0, -0.23f),
              Quat::AngleAxis(120.0f * static_cast<float>(k), Vec3::forward), Vector3(0.004f, 0.04f, 0.08f), Color::Hex(0xe8503f));
    ArtKit::Part(world, root->transform(), "shaft", b.Build("bolt"), ArtKit::Lit());
    // At 40 particles a second living up to 0.2 seconds, about 8 are alive at once, which keeps
    // the trail short.
    Emitter(world, root->transform(), "trail",
            {.rate = 40, .loop = true, .life = {0.15f, 0.2f}, .speed = 0.0f, .size = {0.05f, 0.07f}, .grow = 0.2f,
             .shape = ParticleShape::Point, .from = Color(1, 1, 0.9f, 0.7f), .to = Color(1, 1, 1, 0), .additive = true},
            Vector3(0, 0, -0.25f));
    return root;
}

// The ring is turned to circle the flight axis. The cap is centred at y = 0.1 and 0.04 high, so
// its top is at 0.12, exactly where the fuse sparks start.
GameObject* EffectModels::BuildShell(World& world, Transform* parent) {
    GameObject* root = ArtKit::Node(world, parent, "shell");
    MeshBuilder b;
    b.Add(ArtKit::Ball(), Vec3::zero, Quat::Identity(), Vector3(0.19f), Color::Hex(0x4a4f5c));
    b.Add(ArtKit::Ring(), Vec3::zero, kAlongZ, Vector3(0.19f, 0.12f, 0.19f), Color::Hex(0xf07f4f));
    b.Add(ArtKit::Cylinder(), Vector3(0, 0.1f, 0), Quat::Identity(), Vector3(0.04f), Color::Hex(0x8a93a6));
    ArtKit::Part(world, root->transform(), "ball", b.Build("shell"), ArtKit::Lit());
    Emitter(world, root->transform(), "fuse",
            {.rate = 30, .loop = true, .life = {0.1f, 0.2f}, .speed = {0.2f, 0.6f}, .size = {0.05f, 0.09f}, .shape = ParticleShape::Hemisphere,
             .from = Color(1, 0.9f, 0.4f, 1), .to = Color(1, 0.4f, 0.1f, 0), .texture = ArtTextures::Sparkle(), .additive = true},
            Vector3(0, 0.12f, 0));
    SmokeTrail(world, root->transform(), Color(0.55f, 0.55f, 0.58f, 0.55f), 22, 0.12f);
    return root;
}

// Uses two meshes because a part has one material: the liquid glows, while the neck and stopper
// are only lit. The neck spans y 0.065 to 0.125 and the stopper 0.1125 to 0.1475, so they overlap
// without a gap.
GameObject* EffectModels::BuildGasBomb(World& world, Transform* parent) {
    GameObject* root = ArtKit::Node(world, parent, "gas_bomb");
    MeshBuilder glass;
    glass.Add(ArtKit::Ball(), Vec3::zero, Quat::Identity(), Vector3(0.17f), Color::Hex(0x7ccf5a));
    // A small pale ball set off centre, so it shows on one side as a highlight.
    glass.Add(ArtKit::Ball(), Vector3(-0.03f, 0.035f, -0.06f), Quat::Identity(), Vector3(0.045f), Color::Hex(0xe8ffd0));
    ArtKit::Part(world, root->transform(), "liquid", glass.Build("gas_bomb"), ArtKit::Glow(Color(0.15f, 0.3f, 0.08f, 1)));
    MeshBuilder neck;
    neck.Add(ArtKit::Cylinder(), Vector3(0, 0.095f, 0), Quat::Identity(), Vector3(0.06f), Color::Hex(0xe6f4f0));
    neck.Add(ArtKit::Cylinder(), Vector3(0, 0.13f, 0), Quat::Identity(), Vector3(0.05f, 0.035f, 0.05f), Color::Hex(0xc08a5a));
    ArtKit::Part(world, root->transform(), "neck", neck.Build("gas_bomb_neck"), ArtKit::Lit());
    // Positive gravity makes the drops fall away from the bomb.
    Emitter(world, root->transform(), "drips",
            {.rate = 18, .loop = true, .life = {0.3f, 0.5f}, .speed = {0.05f, 0.15f}, .size = {0.04f, 0.06f}, .gravity = 0.4f, .radius = 0.06f,
             .from = Color(0.6f, 1, 0.35f, 0.9f), .to = Color(0.5f, 0.9f, 0.3f, 0), .additive = true});
    return root;
}

GameObject* EffectModels::BuildRocket(World& world, Transform* parent) {
    GameObject* root = ArtKit::Node(world, parent, "rocket");
    MeshBuilder b;
    b.Add(ArtKit::Cylinder(), Vec3::zero, kAlongZ, Vector3(0.07f, 0.22f, 0.07f), Color::Hex(0xf2f2ea));
    b.Add(ArtKit::Cone(), Vector3(0, 0, 0.15f), kAlongZ, Vector3(0.07f, 0.08f, 0.07f), Color::Hex(0xe8503f));
    // The stripe is slightly wider than the body, 0.073 against 0.07, so it lies outside the
    // body's surface instead of fighting with it.
    b.Add(ArtKit::Cylinder(), Vector3(0, 0, 0.04f), kAlongZ, Vector3(0.073f, 0.02f, 0.073f), Color::Hex(0xe8503f));
    b.Add(ArtKit::Cylinder(), Vector3(0, 0, -0.12f), kAlongZ, Vector3(0.05f, 0.03f, 0.05f), Color::Hex(0x454b5a));
    for (int k = 0; k < 4; ++k) {
        // The extra 45 degrees puts the four fins at 45, 135, 225 and 315, an X seen from behind
        // rather than a plus.
        Quaternion q = Quat::AngleAxis(90.0f * static_cast<float>(k) + 45, Vec3::forward);
        b.Add(ArtKit::Cube(), q * Vector3(0, 0.05f, 0) + Vector3(0, 0, -0.08f), q, Vector3(0.008f, 0.05f, 0.07f), Color::Hex(0x5e7a99));
    }
    ArtKit::Part(world, root->transform(), "body", b.Build("rocket"), ArtKit::Lit());
    // The nozzle ends at z = -0.12 - 0.015 = -0.135, so the flame starts just behind it. kBack is
    // needed because the cone would otherwise blow forward through the body.
    Emitter(world, root->transform(), "flame",
            {.rate = 70, .loop = true, .life = {0.08f, 0.14f}, .speed = {0.6f, 1.0f}, .size = {0.08f, 0.12f}, .grow = 0.3f,
             .shape = ParticleShape::Cone, .radius = 0.01f, .angle = 8, .from = Color(1, 0.95f, 0.6f, 1), .to = Color(1, 0.35f, 0.1f, 0),
             .additive = true},
            Vector3(0, 0, -0.14f), kBack);
    SmokeTrail(world, root->transform(), Color(0.82f, 0.82f, 0.85f, 0.6f), 35, 0.1f);
    return root;
}

// x and y of the bolt's scale are its thickness; z stays 1 because the unit rod is meant to be
// stretched. Root and bolt share the 0.12 seconds, so the fade ends with the effect, and the flash
// is over by 0.08.
GameObject* EffectModels::BuildTracer(World& world, Transform* parent) {
    GameObject* root = Life(ArtKit::Node(world, parent, "tracer"), 0.12f);
    root->AddComponent<BeamStretch>()->length = 3;
    GameObject* bolt = ArtKit::Part(world, root->transform(), "bolt", Rod(), ArtKit::Additive(Color(1, 0.85f, 0.45f, 0.9f)), Vec3::zero,
                                    Quat::Identity(), Vector3(0.025f, 0.025f, 1));
    Life(bolt, 0.12f, true);
    Emitter(world, root->transform(), "flash",
            {.burst = 4, .duration = 0.05f, .life = {0.05f, 0.08f}, .speed = 0.0f, .size = {0.22f, 0.32f}, .shape = ParticleShape::Point,
             .from = Color(1, 0.95f, 0.6f, 1), .to = Color(1, 0.6f, 0.2f, 0), .texture = ArtTextures::Sparkle(), .additive = true});
    return root;
}

// BeamEnd goes on the root of both hit effects and not on the beams. The 0.45 seconds must outlast
// the longest particle, here a puff of 0.35.
GameObject* EffectModels::BuildTracerHit(World& world, Transform* parent) {
    GameObject* root = Life(ArtKit::Node(world, parent, "tracer_hit"), 0.45f);
    root->AddComponent<BeamEnd>();
    Emitter(world, root->transform(), "sparks",
            {.burst = 8, .life = {0.15f, 0.3f}, .speed = {1.0f, 2.0f}, .size = {0.04f, 0.07f}, .gravity = 0.8f, .from = Color(1, 0.9f, 0.5f, 1),
             .to = Color(1, 0.5f, 0.1f, 0), .additive = true},
            Vector3(0, 0.3f, 0));
    Emitter(world, root->transform(), "puff",
            {.burst = 3, .life = {0.25f, 0.35f}, .speed = {0.1f, 0.3f}, .size = {0.15f, 0.22f}, .grow = 1.8f,
             .from = Color(0.9f, 0.9f, 0.85f, 0.6f), .to = Color(1, 1, 1, 0), .texture = ArtTextures::Puff()},
            Vector3(0, 0.3f, 0));
    return root;
}

// The component and the first mesh are given the same length 2.5 and width 0.08; change them
// together, or the bolt built here will not match the values BeamStretch works with.
GameObject* EffectModels::BuildLightning(World& world, Transform* parent) {
    GameObject* root = Life(ArtKit::Node(world, parent, "lightning"), 0.25f);
    auto* beam = root->AddComponent<BeamStretch>();
    beam->jagged = true;
    beam->length = 2.5f;
    beam->width = 0.08f;
    ArtKit::Part(world, root->transform(), "bolt", BeamStretch::Bolt(2.5f, 0.08f, 1), ArtKit::Transparent(Color(0.55f, 0.85f, 1, 1)));
    Emitter(world, root->transform(), "spark",
            {.burst = 3, .duration = 0.05f, .life = {0.1f, 0.18f}, .speed = 0.0f, .size = {0.25f, 0.35f}, .shape = ParticleShape::Point,
             .from = Color(0.8f, 0.95f, 1, 1), .to = Color(0.4f, 0.7f, 1, 0), .texture = ArtTextures::Sparkle(), .additive = true});
    return root;
}

// Sparks live up to 0.35 seconds, within the root's 0.5. The flash is a single still particle with
// fixed size and life, so it looks the same on every hit.
GameObject* EffectModels::BuildLightningHit(World& world, Transform* parent) {
    GameObject* root = Life(ArtKit::Node(world, parent, "lightning_hit"), 0.5f);
    root->AddComponent<BeamEnd>();
    Emitter(world, root->transform(), "sparks",
            {.burst = 12, .life = {0.15f, 0.35f}, .speed = {0.8f, 2.2f}, .size = {0.04f, 0.08f}, .gravity = 0.3f,
             .from = Color(0.85f, 0.95f, 1, 1), .to = Color(0.3f, 0.6f, 1, 0), .additive = true},
            Vector3(0, 0.3f, 0));
    Emitter(world, root->transform(), "flash",
            {.burst = 1, .duration = 0.05f, .life = 0.15f, .speed = 0.0f, .size = 0.6f, .shape = ParticleShape::Point,
             .from = Color(0.7f, 0.9f, 1, 0.9f), .to = Color(0.4f, 0.7f, 1, 0), .texture = ArtTextures::Sparkle(), .additive = true},
            Vector3(0, 0.3f, 0));
    return root;
}

GameObject* EffectModels::BuildPlasmaBeam(World& world, Transform* parent, float length) {
    GameObject* root = Life(ArtKit::Node(world, parent, "plasma_beam"), 0.4f);
    // The beam cuts straight through to its full length; it ends on no hit of its own.
    auto* stretch = root->AddComponent<BeamStretch>();
    stretch->length = length;
    stretch->seek_end = false;
    GameObject* bolt = ArtKit::Part(world, root->transform(), "bolt", Rod(), ArtKit::Transparent(Color(1, 0.4f, 0.85f, 0.55f)), Vec3::zero,
                                    Quat::Identity(), Vector3(0.22f, 0.22f, 1));
    Life(bolt, 0.4f, true);
    // The core is a child of the bolt, so its scale multiplies the bolt's: 0.35 * 0.22 gives a
    // thickness of 0.077. It also takes the bolt's length, and needs its own fading Life as a
    // separate part.
    GameObject* core = ArtKit::Part(world, bolt->transform(), "core", Rod(), ArtKit::Transparent(Color(1, 0.85f, 1, 0.95f)), Vec3::zero,
                                    Quat::Identity(), Vector3(0.35f, 0.35f, 1));
    Life(core, 0.4f, true);
    // The narrow cone sends sparks along the beam. They travel between 2 * 0.2 = 0.4 and 8 * 0.35
    // = 2.8 units, whatever length is passed in.
    Emitter(world, root->transform(), "glow",
            {.burst = 10, .duration = 0.1f, .life = {0.2f, 0.35f}, .speed = {2.0f, 8.0f}, .size = {0.08f, 0.16f}, .shape = ParticleShape::Cone,
             .angle = 2, .from = Color(1, 0.7f, 0.95f, 1), .to = Color(0.8f, 0.3f, 1, 0), .texture = ArtTextures::Sparkle(), .additive = true});
    return root;
}

// The flames are fitted to reach, which is also stored in made_for so that ConeStretch knows the
// size the model was built at.
GameObject* EffectModels::BuildFireCone(World& world, Transform* parent, float reach) {
    GameObject* root = Life(ArtKit::Node(world, parent, "fire_cone"), 1.0f);
    root->AddComponent<ConeStretch>()->made_for = reach;
    // The longest flame life, and the divisor that turns reach into speed. With reach 1.8 the top
    // speed is 1.8 / 0.45 = 4, so the fastest, longest-lived flame stops at 1.8; the slowest and
    // shortest goes 3 * 0.36 = 1.08. Changing it keeps the reach but alters the pace.
    const float life = 0.45f;
    // Fire in solid warm colours: a bright lawn washes pure glow out to white.
    Emitter(world, root->transform(), "flames",
            {.burst = 16, .rate = 90, .duration = 0.3f, .life = {life * 0.8f, life}, .speed = {reach / life * 0.75f, reach / life},
             .size = {0.12f, 0.2f}, .grow = 3.2f, .shape = ParticleShape::Cone, .radius = 0.04f, .angle = 28,
             .from = Color(1, 1, 1, 0.95f), .to = Color(0.9f, 0.2f, 0.05f, 0), .tint = Color(1, 0.9f, 0.4f, 1),
             .tint_max = Color(1, 0.6f, 0.15f, 1), .texture = ArtTextures::Puff()});
    // Speed is fitted to reach in the same way, with the longest smoke life of 0.8 as divisor.
    // Alpha rises from 0 to 0.35, so the smoke appears towards the far part of its path and does
    // not cover the flames at the mouth.
    Emitter(world, root->transform(), "smoke",
            {.rate = 20, .duration = 0.3f, .life = {0.6f, 0.8f}, .speed = {reach / 0.8f * 0.6f, reach / 0.8f}, .size = {0.2f, 0.3f},
             .grow = 2.5f, .shape = ParticleShape::Cone, .angle = 25, .from = Color(0.4f, 0.38f, 0.36f, 0),
             .to = Color(0.6f, 0.6f, 0.6f, 0.35f), .texture = ArtTextures::Puff()});
    return root;
}

GameObject* EffectModels::BuildExplosion(World& world, Transform* parent, ExplosionWeight weight) {
    bool heavy = weight == ExplosionWeight::Heavy;
    // Scales most sizes, speeds and heights of the heavy blast, while particle counts are chosen
    // separately. Fireball puffs of 0.4 to 0.6 become 0.58 to 0.87, and their centre rises from
    // 0.45 to about 0.65 so the larger ball still sits above the ground.
    float k = heavy ? 1.45f : 1.0f;
    GameObject* root = Life(ArtKit::Node(world, parent, heavy ? "explosion_heavy" : "explosion"), heavy ? 1.7f : 1.1f);
    Emitter(world, root->transform(), "fireball",
            {.burst = heavy ? 30 : 18, .life = {0.3f, 0.5f}, .speed = {1.2f * k, 2.2f * k}, .size = {0.4f * k, 0.6f * k}, .grow = 1.8f,
             .radius = 0.1f, .from = Color(1, 1, 1, 0.9f), .to = Color(0.8f, 0.25f, 0.1f, 0), .tint = Color(1, 0.93f, 0.5f, 1),
             .tint_max = Color(1, 0.6f, 0.2f, 1), .texture = ArtTextures::Puff()},
            Vector3(0, 0.45f * k, 0));
    Emitter(world, root->transform(), "glow",
            {.burst = 2, .duration = 0.05f, .life = 0.18f, .speed = 0.0f, .size = 1.0f * k, .grow = 1.6f, .shape = ParticleShape::Point,
             .from = Color(1, 0.9f, 0.55f, 1), .to = Color(0.6f, 0.25f, 0, 0), .additive = true},
            Vector3(0, 0.5f * k, 0));
    // Slightly negative gravity lets the smoke drift upward, while the debris below uses full
    // gravity and falls back.
    Emitter(world, root->transform(), "smoke",
            {.burst = heavy ? 18 : 10, .life = {0.8f * k, 1.3f * k}, .speed = {0.5f, 1.2f * k}, .size = {0.25f * k, 0.45f * k}, .grow = 2.6f,
             .gravity = -0.03f, .shape = ParticleShape::Hemisphere, .radius = 0.2f, .from = Color(0.62f, 0.6f, 0.58f, 0.35f),
             .to = Color(0.85f, 0.85f, 0.85f, 0), .texture = ArtTextures::Puff()},
            Vector3(0, 0.4f * k, 0));
    // Only the top speed takes k, 4.0 * 1.45 = 5.8 when heavy, so some pieces still land close by.
    // The pieces keep their size in both weights.
    Emitter(world, root->transform(), "debris",
            {.burst = heavy ? 24 : 14, .life = {0.5f, 0.9f}, .speed = {2.5f, 4.0f * k}, .size = {0.06f, 0.1f}, .gravity = 1.0f,
             .shape = ParticleShape::Hemisphere, .from = Color(1, 0.8f, 0.3f, 1), .to = Color(0.7f, 0.3f, 0.1f, 0)},
            Vector3(0, 0.15f, 0));
    ShockRing(world, root->transform(), Color(1, 0.65f, 0.3f, 0.9f), 0.3f, heavy ? 3.2f : 2.2f, 0.35f);
    if (heavy) {
        // Lies at y = 0.02, above the ground but under the shock ring at 0.05, so the three flat
        // layers keep a fixed order. Its 1.7 seconds match the heavy root's life; change both
        // together.
        GameObject* scorch = ArtKit::Part(world, root->transform(), "scorch", Quad(),
                                          ArtKit::Transparent(Color(0.15f, 0.12f, 0.1f, 0.6f), ArtTextures::SoftDisc()), Vector3(0, 0.02f, 0), kFlat,
                                          Vector3(1.6f));
        Life(scorch, 1.7f, true);
    }
    return root;
}

GameObject* EffectModels::BuildGasCloud(World& world, Transform* parent, float radius) {
    GameObject* root = Life(ArtKit::Node(world, parent, "gas_cloud"), 1.8f);
    // Puffs start within 0.55 of the radius because they drift and swell outward. For radius 2
    // they start within 1.1, drift at most 0.4 * 1.6 = 0.64 and end up to 0.9 wide, which brings
    // the edge to about 2.19, near the real radius.
    Emitter(world, root->transform(), "cloud",
            {.burst = 18, .life = {1.0f, 1.6f}, .speed = {0.15f, 0.4f}, .size = {0.4f, 0.6f}, .grow = 1.5f, .shape = ParticleShape::Hemisphere,
             .radius = radius * 0.55f, .from = Color(0.42f, 0.78f, 0.22f, 0.75f), .to = Color(0.6f, 0.9f, 0.4f, 0),
             .texture = ArtTextures::Puff()},
            Vector3(0, 0.35f, 0));
    Emitter(world, root->transform(), "bubbles",
            {.rate = 18, .duration = 1.0f, .life = {0.5f, 0.9f}, .speed = {0.2f, 0.5f}, .size = {0.05f, 0.09f}, .gravity = -0.05f,
             .shape = ParticleShape::Hemisphere, .radius = radius * 0.5f, .from = Color(0.8f, 1, 0.5f, 1), .to = Color(0.6f, 1, 0.4f, 0),
             .additive = true},
            Vector3(0, 0.05f, 0));
    // The ring ends at the full diameter, so it shows the radius passed in more exactly than the
    // soft puffs do.
    ShockRing(world, root->transform(), Color(0.6f, 1, 0.4f, 0.6f), 0.4f, radius * 2, 0.45f);
    return root;
}

GameObject* EffectModels::BuildDust(World& world, Transform* parent) {
    GameObject* root = Life(ArtKit::Node(world, parent, "dust"), 1.2f);
    // Keeps puffing until the game stops it a moment after landing.
    Apply(*root->AddComponent<ParticleSystem>(),
          {.burst = 14, .rate = 25, .duration = 0.3f, .loop = true, .life = {0.4f, 0.7f}, .speed = {0.6f, 1.2f}, .size = {0.2f, 0.35f},
           .grow = 2.0f, .gravity = -0.05f, .shape = ParticleShape::Hemisphere, .radius = 0.35f, .from = Color(0.87f, 0.8f, 0.64f, 0.8f),
           .to = Color(0.92f, 0.88f, 0.78f, 0), .texture = ArtTextures::Puff()});
    return root;
}

// kUp turns the cone to point upward, so the sparkles rise from a disc of radius 0.3. The burst of
// 12 plus 30 a second for half a second makes about 27 in all, each shrinking to 0.4 of its size.
GameObject* EffectModels::BuildLevelUp(World& world, Transform* parent) {
    GameObject* root = Life(ArtKit::Node(world, parent, "level_up"), 1.3f);
    Emitter(world, root->transform(), "sparkles",
            {.burst = 12, .rate = 30, .duration = 0.5f, .life = {0.6f, 1.0f}, .speed = {0.6f, 1.4f}, .size = {0.09f, 0.16f}, .grow = 0.4f,
             .shape = ParticleShape::Cone, .radius = 0.3f, .angle = 20, .from = Color(1, 0.95f, 0.6f, 1), .to = Color(1, 0.75f, 0.2f, 0),
             .texture = ArtTextures::Sparkle(), .additive = true},
            Vector3(0, 0.05f, 0), kUp);
    ShockRing(world, root->transform(), Color(1, 0.85f, 0.35f, 0.9f), 0.5f, 1.5f, 0.6f);
    return root;
}

}  // namespace td
