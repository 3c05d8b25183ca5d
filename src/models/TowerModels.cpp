/*
 * Builds a tower or the rock as a small tree of scene nodes from one number. BuildTowerModel
 * splits the number into family and tier, draws the base, then passes a Ctx to the family's
 * function. That function adds coloured primitives through Paint to the shared body and glow
 * builders and makes separate nodes for parts that move by themselves. Afterwards the builders
 * become meshes under the head, whose horizontal reach is measured to choose its scale. This order
 * matters, since a part attached after the measuring would escape the size limit. The rock has no
 * head and skips those steps.
 */
#include "models/TowerModels.h"

#include "engine/Layers.h"
#include "engine/MeshRenderer.h"
#include "models/ArtKit.h"
#include "models/ArtTextures.h"
#include "models/FarLookBuilder.h"
#include "data/Palette.h"
#include "models/Shapes.h"
#include "presentation/Spinner.h"

#include <cmath>
#include <functional>
#include <map>
#include <string>

namespace td {

namespace {

const Color kGold = Color::Hex(0xffc83c);
const Color kMetal = Color::Hex(0x9aa3b4);
const Color kDark = Color::Hex(0x454b5a);
const Color kStone = Color::Hex(0xbdb29c);
const Color kWood = Color::Hex(0xb07a4a);

// The plinth's faceted octagon.
const Mesh& Octagon() {
    // Made on the first call and then shared by each plinth. Radius 0.5 and height 1 make it a
    // unit shape, which is why Octa can scale it by 2r and h like the others.
    static MeshPtr m = Shapes::Facet(*Shapes::Frustum(0.5f, 0.45f, 1, 8));
    return *m;
}

// Drawing helpers on a mesh and its far look (a tower on the board is a few dozen pixels
// across: its round parts need fewer sides there); sizes are real sizes (radius, length).
struct Paint {
    // Held by reference, so the const methods still add to the caller's builder, and a Paint must
    // not outlive the builder it was made from.
    FarLookBuilder& b;
    // The unit shapes have a diameter of 1, hence the 2 * r: a radius of 0.3 becomes a scale of
    // 0.6. The position is the middle of the shape, not its foot, so a height of 0.03 placed at y
    // 0.115 fills 0.1 to 0.13.
    void Cyl(Vector3 p, float r, float h, Color c, Quaternion q = Quat::Identity()) const { b.Add(FarLookBuilder::Unit::Cylinder, TRS(p, q, {2 * r, h, 2 * r}), c); }
    void Ball(Vector3 p, float r, Color c, Vector3 squash = Vec3::one) const { b.Add(FarLookBuilder::Unit::Ball, TRS(p, Quat::Identity(), squash * (2 * r)), c); }
    void Box(Vector3 p, Vector3 s, Color c, Quaternion q = Quat::Identity()) const { b.Add(ArtKit::Cube(), TRS(p, q, s), c); }
    void Cone(Vector3 p, float r, float h, Color c, Quaternion q = Quat::Identity()) const { b.Add(FarLookBuilder::Unit::Cone, TRS(p, q, {2 * r, h, 2 * r}), c); }
    // Takes the two end points instead of a centre and a rotation, which suits struts and strings.
    // Between expects a diameter, so the radius is doubled here as well.
    void Tube(Vector3 a, Vector3 e, float r, Color c) const { b.Add(FarLookBuilder::Unit::Cylinder, Shapes::Between(a, e, 2 * r), c); }
    // A torus of `radius` to the tube centre, tube radius `radius` x 0.2 x `thick`.
    void Ring(Vector3 p, float radius, Color c, Quaternion q = Quat::Identity(), float thick = 1) const {
        b.Add(FarLookBuilder::Unit::Ring, TRS(p, q, {2 * radius, 2 * radius * thick, 2 * radius}), c);
    }
    // Octagon corners lie 45 degrees apart, so the 22.5 degree turn moves the shape round by half
    // a side.
    void Octa(Vector3 p, float r, float h, Color c) const { b.Add(Octagon(), TRS(p, Quat::Euler(0, 22.5f, 0), {2 * r, h, 2 * r}), c); }
    // A lathed shape (a profile of `segments` sides, widest at `radius`) placed at `p`.
    void Lathed(FarLookBuilder::RoundShape make, int segments, float radius, Vector3 p, Quaternion q, Color c) const {
        // The shape arrives as a function of its side count, not as a finished mesh, so that it
        // can be made again with fewer sides for the far look. Callers must use the count they are
        // handed rather than a fixed one.
        b.Round(std::move(make), segments, radius, TRS(p, q, Vec3::one), c);
    }
    void Part(MeshPtr mesh, Vector3 p, Quaternion q, Color c) const { b.Add(std::move(mesh), TRS(p, q, Vec3::one), c); }
};

struct Ctx {
    World& world;
    int tier;  // 1 to 3
    FamilyColors fam;
    // Refers to the model under construction in BuildTowerModel, so what a family function writes
    // here reaches the caller directly.
    TowerModel& out;
    GameObject* head;
    // Lit and glowing parts are gathered apart because each builder ends up as one mesh with one
    // material.
    FarLookBuilder body;  // under the head, lit
    FarLookBuilder glow;  // under the head, glowing in the family's accent
    Paint P() { return {body}; }
    Paint G() { return {glow}; }
    float t() const { return static_cast<float>(tier - 1); }  // 0, 1, 2: grows with the tier

    // Without a parent the node goes under the head, so it turns and scales with it. The position
    // is relative to whichever parent is used.
    GameObject* Point(const std::string& name, Vector3 at, Transform* under = nullptr) {
        return ArtKit::Node(world, under ? under : head->transform(), name, at);
    }
    // For families with a single launch point. It replaces the whole launcher list, so a family
    // with several points has to fill the list itself, as Rocket does.
    void Muzzle(Vector3 at) {
        out.muzzle = Point("muzzle", at);
        out.launchers = {out.muzzle};
    }
};

const Quaternion kAlongZ = Quat::Euler(90, 0, 0);  // a unit shape's +y turned onto +z

// The plinth every tower stands on: stone, trimmed, grander by tier. Returns its top height.
float Plinth(FarLookBuilder& b, int tier, const FamilyColors& f) {
    Paint p{b};
    // Each tier stacks its layers without gaps and returns the top of the last one, where the head
    // will stand. Here the stone fills 0 to 0.1 and the disc 0.1 to 0.13. A changed layer height
    // needs the positions above it and the returned value changed too.
    if (tier == 1) {
        p.Octa({0, 0.05f, 0}, 0.36f, 0.1f, kStone);
        p.Cyl({0, 0.115f, 0}, 0.3f, 0.03f, f.body);
        return 0.13f;
    }
    if (tier == 2) {
        p.Octa({0, 0.065f, 0}, 0.38f, 0.13f, kStone);
        p.Ring({0, 0.09f, 0}, 0.36f, f.trim, Quat::Identity(), 0.6f);
        p.Cyl({0, 0.145f, 0}, 0.32f, 0.03f, f.body);
        for (int k = 0; k < 4; ++k) {
            // Four studs at 45, 135, 225 and 315 degrees, which keeps them off the x and z axes.
            float a = Mathf::Deg2Rad * (45.0f + 90.0f * static_cast<float>(k));
            p.Ball({0.33f * std::cos(a), 0.14f, 0.33f * std::sin(a)}, 0.035f, f.accent);
        }
        return 0.16f;
    }
    // The extra step at the bottom lifts the rest: 0 to 0.06, 0.06 to 0.18, then 0.18 to 0.21.
    p.Octa({0, 0.03f, 0}, 0.42f, 0.06f, ArtKit::Shade(f.trim, 0.85f));
    p.Octa({0, 0.12f, 0}, 0.37f, 0.12f, kStone);
    p.Ring({0, 0.15f, 0}, 0.35f, kGold, Quat::Identity(), 0.6f);
    p.Cyl({0, 0.195f, 0}, 0.3f, 0.03f, f.body);
    for (int k = 0; k < 4; ++k) {
        float a = Mathf::Deg2Rad * (45.0f + 90.0f * static_cast<float>(k));
        p.Ball({0.33f * std::cos(a), 0.2f, 0.33f * std::sin(a)}, 0.04f, kGold);
        p.Part(Shapes::Gem(0.045f, 0.11f, 5), Vector3(0.4f * std::cos(a), 0.09f, 0.4f * std::sin(a)), Quat::Identity(), f.accent);
    }
    return 0.21f;
}

// The turning puck most heads sit on.
void Turret(Ctx& c, float radius = 0.2f) {
    Paint p = c.P();
    // The puck fills y 0 to 0.08 in head space; the families that use it build upward from there.
    p.Cyl({0, 0.04f, 0}, radius, 0.08f, ArtKit::Shade(c.fam.trim, 1.25f));
    if (c.tier == 3) p.Ring({0, 0.075f, 0}, radius, kGold, Quat::Identity(), 0.6f);
}

void Crossbow(Ctx& c) {
    Paint p = c.P();
    Turret(c, 0.16f);
    // Half the bow's span, from the middle to one tip: 0.26, 0.28 or 0.3 by tier.
    float w = 0.26f + 0.02f * c.t();
    p.Box({0, 0.14f, 0}, {0.08f, 0.16f, 0.08f}, ArtKit::Shade(kWood, 0.8f));
    p.Box({0, 0.25f, 0.02f}, {0.1f + 0.02f * c.t(), 0.07f, 0.44f}, kWood);
    p.Box({0, 0.29f, -0.16f}, {0.06f, 0.05f, 0.1f}, c.fam.trim);
    int bows = c.tier;  // one, two or three stacked bows: a ballista at the top tier
    for (int k = 0; k < bows; ++k) {
        // The last term keeps the stack centred on y 0.26 however many bows there are. Three bows
        // lie at 0.19, 0.26 and 0.33, while a single one stays at 0.26. Each higher bow also sits
        // 0.03 further back.
        float y = 0.26f + 0.07f * static_cast<float>(k) - 0.035f * static_cast<float>(bows - 1);
        float z = 0.2f - 0.03f * static_cast<float>(k);
        Vector3 prev;
        const int n = 8;
        // Nine points joined by eight tubes trace a parabola. The first pass has no previous point
        // to join and just records one. At s = -1 and 1 the curve has fallen back by the full
        // 0.13, which is where the tip balls and the string ends are placed, so that number must
        // stay the same in all of them.
        for (int i = 0; i <= n; ++i) {
            float s = -1 + 2 * static_cast<float>(i) / n;
            Vector3 q(w * s, y, z - 0.13f * s * s);
            if (i > 0) p.Tube(prev, q, 0.022f, c.fam.trim);
            prev = q;
        }
        Color tip = c.tier == 3 ? kGold : c.fam.accent;
        p.Ball({-w, y, z - 0.13f}, 0.03f, tip);
        p.Ball({w, y, z - 0.13f}, 0.03f, tip);
        p.Tube({-w, y, z - 0.13f}, {0, y, -0.04f}, 0.006f, Color::Hex(0xf6f0e0));
        p.Tube({w, y, z - 0.13f}, {0, y, -0.04f}, 0.006f, Color::Hex(0xf6f0e0));
    }
    // The loaded bolt, red-tipped, fletched.
    p.Tube({0, 0.305f, -0.06f}, {0, 0.305f, 0.26f}, 0.014f, Color::Hex(0xf2e6c8));
    p.Cone({0, 0.305f, 0.285f}, 0.03f, 0.06f, c.fam.accent, kAlongZ);
    p.Box({0, 0.32f, -0.03f}, {0.005f, 0.04f, 0.07f}, Color::Hex(0xe8503f));
    if (c.tier == 3) p.Box({0, 0.19f, 0.22f}, {0.26f, 0.1f, 0.03f}, kGold);
    // Just ahead of the bolt's point: the cone is centred at z 0.285 and 0.06 long, so it ends at
    // 0.315.
    c.Muzzle({0, 0.305f, 0.32f});
}

void Gatling(Ctx& c) {
    Paint p = c.P();
    Turret(c);
    p.Box({0, 0.17f, -0.1f}, {0.22f, 0.18f, 0.2f}, c.fam.body);
    p.Cyl({0, 0.26f, -0.1f}, 0.11f, 0.2f, c.fam.body, kAlongZ);
    p.Cyl({0.15f, 0.15f, -0.1f}, 0.07f, 0.08f, c.fam.trim, Quat::Euler(0, 0, 90));  // ammo drum
    p.Tube({0.15f, 0.12f, -0.05f}, {0.04f, 0.18f, 0.04f}, 0.018f, kGold);            // belt feed
    if (c.tier >= 2) p.Box({-0.13f, 0.2f, -0.08f}, {0.04f, 0.12f, 0.18f}, c.fam.trim);
    if (c.tier == 3) p.Ring({0, 0.2f, 0.06f}, 0.1f, kGold, kAlongZ, 0.8f);

    // The spinning cluster: 3, 4 or 5 barrels round its own z axis.
    GameObject* barrel = c.Point("barrel", {0, 0.2f, 0.0f});
    c.out.barrel = barrel;
    FarLookBuilder cb;
    Paint q{cb};
    int count = c.tier + 2;
    float len = 0.28f + 0.02f * c.t(), spread = 0.045f + 0.006f * c.t();
    for (int i = 0; i < count; ++i) {
        // Spreads the barrels evenly: tier 1 has three at 0, 120 and 240 degrees.
        float a = 2 * Mathf::PI * static_cast<float>(i) / static_cast<float>(count);
        Vector3 o(spread * std::cos(a), spread * std::sin(a), 0);
        q.Tube(o, o + Vector3(0, 0, len), 0.019f, kDark);
        q.Cyl(o + Vector3(0, 0, len), 0.024f, 0.02f, kMetal, kAlongZ);
    }
    q.Cyl({0, 0, 0.02f}, spread + 0.04f, 0.04f, c.fam.trim, kAlongZ);
    q.Cyl({0, 0, len * 0.62f}, spread + 0.03f, 0.025f, kMetal, kAlongZ);
    q.Cyl({0, 0, len * 0.5f}, 0.018f, len, kDark, kAlongZ);
    ArtKit::Part(c.world, barrel->transform(), "barrels", cb.Build("gatling_barrels"), ArtKit::Lit());
    // Placed under the head and not under the barrel node, on the cluster's axis, so the launch
    // point holds still while the barrels spin. The end collars stop at len + 0.01, just short of
    // it.
    c.Muzzle({0, 0.2f, 0.02f + len});
}

void Mortar(Ctx& c) {
    Paint p = c.P();
    Turret(c, 0.22f);
    float r = 0.11f + 0.015f * c.t(), len = 0.28f + 0.03f * c.t();
    p.Ball({0, 0.12f, -0.02f}, 0.19f, c.fam.trim, {1, 0.7f, 1});
    // Trunnions either side of the tube.
    p.Box({-r - 0.05f, 0.2f, 0}, {0.05f, 0.14f, 0.12f}, c.fam.trim);
    p.Box({r + 0.05f, 0.2f, 0}, {0.05f, 0.14f, 0.12f}, c.fam.trim);
    Quaternion pitch = Quat::Euler(-50, 0, 0);  // up and forward
    Vector3 pivot(0, 0.2f, 0);
    // Turning +z by -50 degrees about x gives roughly (0, 0.77, 0.64). The tube's parts are all
    // placed along this direction from the pivot, so changing the pitch moves them together.
    Vector3 dir = pitch * Vector3(0, 0, 1);
    // The round shapes stand along +y, so this second rotation lays them along the firing
    // direction.
    Quaternion tube = Quat::FromToRotation(Vec3::up, dir);
    p.Lathed([=](int n) { return Shapes::Frustum(r * 1.1f, r, len, n); }, 14, r * 1.1f, pivot + dir * (len * 0.35f), tube, c.fam.body);
    // The tube's centre is 0.35 of its length from the pivot and half a length remains ahead of
    // it, so the mouth is at 0.35 + 0.5 = 0.85. Changing one of these factors means changing the
    // other.
    Vector3 mouth = pivot + dir * (len * 0.85f);
    p.Ring(mouth, r * 1.05f, c.fam.accent, tube, 1.6f);
    p.Cyl(mouth + dir * 0.005f, r * 0.8f, 0.01f, Color::Hex(0x2a2a30), tube);
    // One band per tier, at 0.05, 0.27 and 0.49 of the length from the pivot.
    for (int k = 0; k < c.tier; ++k) p.Ring(pivot + dir * (len * (0.05f + 0.22f * static_cast<float>(k))), r * 1.12f, c.tier == 3 ? kGold : c.fam.trim, tube, 0.8f);
    if (c.tier >= 2)  // sandbags round the foot
        for (int k = 0; k < 6; ++k) {
            // The bags run from 117 to 369 degrees in steps of about 50, which leaves a gap
            // between 9 and 117 degrees. Forward is at 90, so the side the tube points to stays
            // open.
            float a = Mathf::PI * (0.65f + 0.28f * static_cast<float>(k));
            p.Ball({0.22f * std::cos(a), 0.05f, 0.22f * std::sin(a)}, 0.06f, Color::Hex(0xc9a36a), {1.3f, 0.7f, 0.9f});
        }
    c.Muzzle(mouth + dir * 0.02f);
}

void Acid(Ctx& c) {
    Paint p = c.P();
    Turret(c);
    // The lobbing tube in front.
    p.Cyl({0, 0.13f, 0.16f}, 0.05f, 0.26f, c.fam.trim, Quat::Euler(70, 0, 0));
    // Sits at the tube's far end: half of 0.26 along the 70 degree tilt leads from the tube's
    // centre to about y 0.175, z 0.28.
    p.Ring({0, 0.175f, 0.28f}, 0.055f, c.fam.accent, Quat::Euler(70, 0, 0), 1.4f);
    // Flasks: one, two, or a big one flanked by two small.
    struct Flask {
        Vector3 at;
        float r;
    };
    std::vector<Flask> flasks;
    if (c.tier == 1) flasks = {{{0, 0.24f, -0.06f}, 0.15f}};
    if (c.tier == 2) flasks = {{{-0.11f, 0.28f, -0.06f}, 0.13f}, {{0.11f, 0.28f, -0.06f}, 0.13f}};
    if (c.tier == 3) flasks = {{{0, 0.27f, -0.07f}, 0.17f}, {{-0.2f, 0.2f, -0.02f}, 0.09f}, {{0.2f, 0.2f, -0.02f}, 0.09f}};
    Color glass = Color::Hex(0xe6f4f0);
    // Each detail is a multiple of the flask's radius, so big and small flasks share one recipe.
    // The neck reaches from 0.6r to 1.3r above the centre, the lip lies at its top and the cork
    // starts just inside it.
    for (const Flask& f : flasks) {
        c.G().Ball(f.at, f.r, c.fam.body);
        p.Cyl(f.at + Vector3(0, f.r * 0.95f, 0), f.r * 0.35f, f.r * 0.7f, glass);
        p.Ring(f.at + Vector3(0, f.r * 1.3f, 0), f.r * 0.38f, glass, Quat::Identity(), 1.2f);
        p.Cyl(f.at + Vector3(0, f.r * 1.45f, 0), f.r * 0.28f, f.r * 0.35f, Color::Hex(0xc08a5a));  // cork
        p.Ring(f.at, f.r * 0.98f, c.tier == 3 ? kGold : c.fam.trim, Quat::Identity(), 0.7f);
        // The two bubbles lie about 0.9r from the centre, so they break through the surface of the
        // ball instead of vanishing inside it.
        c.G().Ball(f.at + Vector3(f.r * 0.35f, f.r * 0.35f, -f.r * 0.75f), f.r * 0.22f, c.fam.accent);
        c.G().Ball(f.at + Vector3(-f.r * 0.3f, f.r * 0.1f, -f.r * 0.85f), f.r * 0.14f, c.fam.accent);
    }
    c.Muzzle({0, 0.23f, 0.3f});
}

void Tesla(Ctx& c) {
    Paint p = c.P();
    float h = 0.5f + 0.12f * c.t();
    p.Lathed([=](int n) { return Shapes::Lathe({{0, 0}, {0.17f, 0}, {0.17f, 0}, {0.15f, 0.06f}, {0.07f, 0.18f}, {0.05f, h}, {0.05f, h}, {0, h}}, n); },
             12, 0.17f, Vec3::zero, Quat::Identity(), c.fam.trim);
    // At least three rings, so the division by rings - 1 below cannot be by zero.
    int rings = c.tier + 2;
    for (int k = 0; k < rings; ++k) {
        // Rings climb from 0.16 to 0.02 below the mast's top while narrowing from 0.16 to 0.09. At
        // tier 1, with h = 0.5, they lie at 0.16, 0.32 and 0.48 with radii 0.16, 0.125 and 0.09.
        float y = 0.16f + (h - 0.18f) * static_cast<float>(k) / static_cast<float>(rings - 1);
        float r = 0.16f - 0.07f * static_cast<float>(k) / static_cast<float>(rings - 1);
        p.Ring({0, y, 0}, r, c.fam.body, Quat::Identity(), 1.3f);
    }
    float orb = 0.09f + 0.02f * c.t();
    // Raised by less than its own radius, so the orb sinks a little into the mast's top instead of
    // touching it at one point. The muzzle uses the same height, so shots start at the orb's
    // centre.
    c.G().Ball({0, h + orb * 0.8f, 0}, orb, c.fam.accent);
    p.Ring({0, h + orb * 0.3f, 0}, orb * 1.05f, c.tier == 3 ? kGold : c.fam.body, Quat::Identity(), 1.2f);
    if (c.tier == 3)  // two little side coils spark with it
        for (float x : {-0.24f, 0.24f}) {
            p.Cyl({x, 0.1f, -0.05f}, 0.03f, 0.2f, c.fam.trim);
            p.Ring({x, 0.15f, -0.05f}, 0.05f, c.fam.body, Quat::Identity(), 1.2f);
            c.G().Ball({x, 0.23f, -0.05f}, 0.045f, c.fam.accent);
        }
    c.Muzzle({0, h + orb * 0.8f, 0});
}

void Plasma(Ctx& c) {
    Paint p = c.P();
    Turret(c);
    Vector3 centre(0, 0.28f, 0.02f);
    float orb = 0.1f + 0.02f * c.t();
    // Fork arms up to the ring.
    for (float x : {-1.0f, 1.0f}) {
        p.Tube({x * 0.1f, 0.07f, 0}, {x * (orb + 0.09f), centre.y, centre.z}, 0.025f, c.fam.trim);
        p.Ball({x * (orb + 0.09f), centre.y, centre.z}, 0.035f, c.fam.accent);
    }
    c.G().Ball(centre, orb, c.fam.accent);
    for (int k = 0; k < c.tier; ++k) {
        // The first ring faces forward round the orb; higher tiers add tilted ones, atom-like.
        Quaternion q = Quat::AngleAxis(60.0f * static_cast<float>(k), Vec3::forward) * Quat::Euler(k == 0 ? 90.0f : 30.0f, 0, 0);
        p.Ring(centre, orb + 0.06f, k == 0 ? c.fam.body : (c.tier == 3 ? kGold : c.fam.trim), q, 1.5f);
    }
    // A lens barrel pointing forward, glowing at its mouth.
    Vector3 lens = centre + Vector3(0, 0, orb + 0.08f);
    p.Lathed([](int n) { return Shapes::Frustum(0.06f, 0.085f, 0.12f, n); }, 12, 0.085f, lens, kAlongZ, c.fam.body);
    c.G().Cyl(lens + Vector3(0, 0, 0.062f), 0.065f, 0.01f, c.fam.accent, kAlongZ);
    if (c.tier == 3)
        for (int k = 0; k < 4; ++k) {
            float a = Mathf::PI * 0.5f * static_cast<float>(k) + Mathf::PI * 0.25f;
            // Directions in the upright plane facing forward, at the four diagonals, so the spikes
            // stand out round the orb and not round the tower's axis.
            Vector3 d(std::cos(a), std::sin(a), 0);
            p.Cone(centre + d * (orb + 0.1f), 0.025f, 0.08f, kGold, Quat::FromToRotation(Vec3::up, d));
        }
    c.Muzzle(lens + Vector3(0, 0, 0.07f));
}

void Gauss(Ctx& c) {
    Paint p = c.P();
    Turret(c);
    float len = 0.19f + 0.03f * c.t();
    float y = 0.19f;
    p.Box({0, y, -0.11f}, {0.22f, 0.16f, 0.16f}, c.fam.body);  // capacitor bank
    p.Box({0, y - 0.09f, len * 0.4f}, {0.1f, 0.04f, len * 0.9f}, c.fam.trim);
    for (float x : {-0.06f, 0.06f}) c.G().Box({x, y + 0.09f, -0.11f}, {0.04f, 0.02f, 0.11f}, c.fam.accent);
    for (float x : {-0.07f, 0.07f}) p.Box({x, y, -0.02f + len * 0.5f}, {0.035f, 0.06f, len}, kMetal);
    int coils = c.tier + 2;
    for (int k = 0; k < coils; ++k) {
        // Coils run from z 0.02 to len - 0.04, evenly spaced. Tier 1 has three, at 0.02, 0.085 and
        // 0.15. There are never fewer than three, so the divisor stays above zero.
        float z = 0.02f + (len - 0.06f) * static_cast<float>(k) / static_cast<float>(coils - 1);
        p.Ring({0, y, z}, 0.11f, k % 2 ? c.fam.body : (c.tier == 3 ? kGold : c.fam.accent), kAlongZ, 1.6f);
    }
    // The nozzle and its pilot flame.
    p.Lathed([](int n) { return Shapes::Frustum(0.05f, 0.07f, 0.06f, n); }, 10, 0.07f, Vector3(0, y, len + 0.01f), kAlongZ, kDark);
    c.G().Ball({0, y, len + 0.045f}, 0.035f, Color::Hex(0xffb03c));
    c.Muzzle({0, y, len + 0.06f});
}

void Rocket(Ctx& c) {
    Paint p = c.P();
    Turret(c);
    p.Box({0, 0.11f, 0}, {0.1f, 0.12f, 0.1f}, c.fam.trim);
    // The pod: launch tubes strapped together, pitched up, rockets' red noses showing.
    GameObject* pod = c.Point("pod", {0, 0.25f, 0});
    // The negative pitch lifts the noses. Tubes, straps and launch points hang under this node, so
    // they are laid out along a plain z axis and tilt together.
    pod->transform()->SetLocalRotation(Quat::Euler(-20, 0, 0));
    FarLookBuilder pb;
    Paint q{pb};
    bool four = c.tier == 3;
    float tr = four ? 0.06f : 0.065f + 0.005f * c.t(), len = 0.34f;
    // A pair side by side for tiers 1 and 2, a two by two block for tier 3. The pair's offset is
    // the tube radius plus 0.005, leaving 0.01 between the tubes.
    std::vector<Vector2> tubes = four ? std::vector<Vector2>{{-0.07f, 0.065f}, {0.07f, 0.065f}, {-0.07f, -0.065f}, {0.07f, -0.065f}}
                                      : std::vector<Vector2>{{-tr - 0.005f, 0}, {tr + 0.005f, 0}};
    int i = 0;
    for (Vector2 t : tubes) {
        Vector3 axis(t.x, t.y, 0);
        q.Cyl(axis, tr, len, c.fam.body, kAlongZ);
        q.Ring(axis + Vector3(0, 0, len * 0.5f - 0.01f), tr, c.fam.accent, kAlongZ, 1.2f);
        q.Ring(axis + Vector3(0, 0, -len * 0.5f + 0.03f), tr, c.tier == 3 ? kGold : c.fam.trim, kAlongZ, 0.8f);
        q.Cone(axis + Vector3(0, 0, len * 0.5f + 0.04f), tr * 0.7f, 0.1f, c.fam.accent, kAlongZ);
        // The first point is plain "muzzle" and the next ones count from 2, giving "muzzle2" up to
        // "muzzle4" at tier 3.
        std::string name = i == 0 ? "muzzle" : "muzzle" + std::to_string(i + 1);
        // Lies 0.01 ahead of the rocket's nose, whose cone ends at len * 0.5 + 0.09. Being under
        // the pod, the point shares its upward pitch.
        c.out.launchers.push_back(c.Point(name, axis + Vector3(0, 0, len * 0.5f + 0.1f), pod->transform()));
        ++i;
    }
    // Straps round the bundle and little fins at the back.
    float half = four ? 0.14f : 2 * tr + 0.01f, high = four ? 0.14f : tr + 0.01f;
    for (float z : {-0.06f, 0.08f}) q.Box({0, 0, z}, {2 * half + 0.02f, 2 * high + 0.02f, 0.04f}, c.fam.trim);
    for (float x : {-1.0f, 1.0f}) q.Box({x * (half + 0.02f), 0, -len * 0.5f + 0.05f}, {0.02f, high * 1.6f, 0.1f}, c.fam.accent);
    ArtKit::Part(c.world, pod->transform(), "pod_body", pb.Build("rocket_pod"), ArtKit::Lit());
    // The list holds two or four points here, so front() is valid, and the main muzzle is the same
    // node as the first launcher.
    c.out.muzzle = c.out.launchers.front();
}

void Radar(Ctx& c) {
    Paint p = c.P();
    float mast = 0.24f + 0.06f * c.t();
    p.Cyl({0, 0.03f, 0}, 0.16f, 0.06f, c.fam.trim);
    p.Cyl({0, mast * 0.5f, 0}, 0.035f, mast, kMetal);
    // The dish spins on top of the mast; it has nothing to aim at.
    GameObject* dish = c.Point("dish", {0, mast, 0});
    auto* spin = dish->AddComponent<Spinner>();
    // Faster with each tier: 45, 60 or 75 degrees a second.
    spin->degrees_per_second = 45.0f + 15.0f * c.t();
    FarLookBuilder db;
    Paint q{db};
    float r = 0.2f + 0.03f * c.t();
    auto bowl = [r](int n) {
        return Shapes::Lathe({{0, 0}, {r * 0.35f, r * 0.05f}, {r * 0.7f, r * 0.18f}, {r, r * 0.4f}, {r, r * 0.4f},
                              {r * 0.93f, r * 0.42f}, {r * 0.62f, r * 0.24f}, {r * 0.3f, r * 0.1f}, {0, r * 0.07f}},
                             n);
    };
    Quaternion tilt = Quat::Euler(-55, 0, 0);
    // The direction the bowl opens to, up and towards -z. The rim ring, the feed rod and its ball
    // are all placed along it, so they follow the tilt.
    Vector3 face = tilt * Vec3::up;
    q.Lathed(bowl, 16, r, Vector3(0, 0.1f, 0), tilt, c.fam.accent);
    // The bowl's rim lies between 0.4r and 0.42r along its axis, so 0.41r sets the ring right on
    // it.
    q.Ring(Vector3(0, 0.1f, 0) + face * (r * 0.41f), r * 0.97f, c.tier == 3 ? kGold : c.fam.body, Quat::FromToRotation(Vec3::up, face), 0.6f);
    q.Tube(Vector3(0, 0.1f, 0), Vector3(0, 0.1f, 0) + face * (r * 0.9f), 0.012f, kDark);
    q.Ball(Vector3(0, 0.1f, 0) + face * (r * 0.92f), 0.03f, c.fam.body);
    q.Box({0, 0.05f, -0.02f}, {0.08f, 0.1f, 0.08f}, c.fam.trim);
    ArtKit::Part(c.world, dish->transform(), "dish_body", db.Build("radar_dish"), ArtKit::Lit());
    if (c.tier >= 2) {
        p.Box({0.1f, mast * 0.55f, 0}, {0.1f, 0.08f, 0.08f}, c.fam.body);
        c.G().Ball({0.1f, mast * 0.55f + 0.06f, 0}, 0.025f, Color::Hex(0xff5a5a));
    }
    c.Muzzle({0, mast + 0.2f, 0});
}

void Crystal(Ctx& c) {
    Paint p = c.P();
    // A little stone stand with three prongs holding the light.
    p.Part(Shapes::Frustum(0.14f, 0.09f, 0.14f, 6), Vector3(0, 0.07f, 0), Quat::Identity(), c.fam.trim);
    for (int k = 0; k < 3; ++k) {
        float a = 2 * Mathf::PI * static_cast<float>(k) / 3;
        Vector3 foot(0.08f * std::cos(a), 0.13f, 0.08f * std::sin(a)), tip(0.15f * std::cos(a), 0.26f, 0.15f * std::sin(a));
        p.Tube(foot, tip, 0.02f, c.tier == 3 ? kGold : c.fam.trim);
        p.Ball(tip, 0.028f, c.fam.accent);
    }
    // A node of its own, so that the gem can turn and bob while the stand stays still. The smaller
    // gems are added to the same mesh and circle with it.
    GameObject* gem = c.Point("gem", {0, 0.4f + 0.04f * c.t(), 0});
    auto* spin = gem->AddComponent<Spinner>();
    spin->degrees_per_second = 40;
    spin->bob_height = 0.03f;
    spin->bob_period = 2.4f;
    FarLookBuilder gb;
    Paint q{gb};
    float size = 0.13f + 0.03f * c.t();
    q.Part(Shapes::Gem(size, size * 2.6f, 6), Vec3::zero, Quat::Identity(), c.fam.body);
    // The comparison counts as 0 or 1, which gives no small gems at tier 1, one at tier 2 and four
    // at tier 3. The divisor in the angle matches those counts.
    for (int k = 0; k < c.tier - 1 + 2 * (c.tier == 3); ++k) {
        float a = 2 * Mathf::PI * static_cast<float>(k) / static_cast<float>(c.tier == 3 ? 4 : 1);
        q.Part(Shapes::Gem(0.045f, 0.12f, 5), Vector3(0.22f * std::cos(a), -0.06f, 0.22f * std::sin(a)), Quat::Identity(), c.fam.accent);
    }
    ArtKit::Part(c.world, gem->transform(), "gem_body", gb.Build("crystal_gem"), ArtKit::Glow(ArtKit::Shade(c.fam.body, 0.45f)));
    // Fixed under the head, so the launch point does not follow the gem's bobbing.
    c.Muzzle({0, 0.4f, 0});
}

void Mine(Ctx& c) {
    // Flat enough to walk over: the whole mine stays under 0.2.
    Paint p = c.P();
    // The height is the same at each tier; only the radius grows. The highest point is the glowing
    // ball: at tier 3 it reaches 0.05 for the base plus 0.095 + 0.038, about 0.183.
    float r = 0.19f + 0.025f * c.t(), h = 0.1f;
    p.Lathed([=](int n) { return Shapes::Lathe({{0, 0}, {r, 0}, {r, 0}, {r, 0.15f * h}, {0.92f * r, 0.5f * h}, {0.7f * r, 0.8f * h}, {0.38f * r, 0.97f * h}, {0, h}}, n); },
             16, r, Vec3::zero, Quat::Identity(), c.fam.body);
    p.Ring({0, 0.012f, 0}, r * 0.98f, c.tier == 3 ? kGold : c.fam.trim, Quat::Identity(), 1.0f);
    int spikes = 4 + 2 * (c.tier - 1);
    for (int k = 0; k < spikes; ++k) {
        float a = 2 * Mathf::PI * static_cast<float>(k) / static_cast<float>(spikes);
        // Leans each spike outward, about 48 degrees from upright. The x and z parts also place
        // its foot on the sloping shell, so they are read before the vector is normalised.
        Vector3 d(std::cos(a), 0.9f, std::sin(a));
        p.Cone(Vector3(d.x * r * 0.72f, 0.06f, d.z * r * 0.72f), 0.02f, 0.06f, kMetal, Quat::FromToRotation(Vec3::up, Vec3::Normalize(d)));
    }
    c.G().Ball({0, h * 0.95f, 0}, 0.03f + 0.004f * c.t(), c.fam.accent);
    c.Muzzle({0, h, 0});
}

// Takes the place of Plinth for the mine and likewise returns the height at which the head stands.
// It is kept very low because that height counts towards the mine's total.
float MineBase(FarLookBuilder& b, int tier, const FamilyColors& f) {
    Paint p{b};
    p.Cyl({0, 0.015f, 0}, 0.3f + 0.02f * static_cast<float>(tier - 1), 0.03f, ArtKit::Shade(f.trim, 1.1f));
    p.Cyl({0, 0.035f, 0}, 0.24f, 0.02f, f.trim);
    // Warning stripes round the rim.
    for (int k = 0; k < 8; ++k) {
        float a = 2 * Mathf::PI * static_cast<float>(k) / 8;
        // Turning by -a about y points the long side of each stripe outward from the centre. Eight
        // is even, so the two colours still alternate where the circle closes.
        p.Box({0.27f * std::cos(a), 0.032f, 0.27f * std::sin(a)}, {0.05f, 0.012f, 0.025f}, k % 2 ? f.accent : kDark,
              Quat::Euler(0, -a * Mathf::Rad2Deg, 0));
    }
    return 0.05f;
}

// The far look, drawn while a rock is a few dozen pixels across (dozens of them on a board):
// the big stone as it is, the two small ones, the moss and the tufts with fewer faces.
MeshPtr RockMesh(bool far) {
    const FamilyColors& f = Palette::Get().Family(106);
    const int segments = far ? 5 : 7, rings = far ? 3 : 5;
    static MeshPtr farMoss = Mesh::Sphere(0.5f, 7, 4), farTuft = Mesh::Cone(0.5f, 1, 4);
    MeshBuilder b;
    b.Add(*Shapes::Rock(0.32f, 5), Vector3(0, 0.19f, 0.02f), Quat::Euler(0, 20, 0), Vector3(1.0f, 1.25f, 0.95f), f.body);
    b.Add(*Shapes::Rock(0.17f, 9, segments, rings), Vector3(0.2f, 0.08f, -0.15f), Quat::Identity(), Vector3(1, 0.9f, 1),
          ArtKit::Shade(f.body, 1.1f));
    b.Add(*Shapes::Rock(0.14f, 13, segments, rings), Vector3(-0.2f, 0.06f, -0.18f), Quat::Identity(), Vec3::one, f.trim);
    // Moss on top and a couple of grass tufts at the foot.
    b.Add(far ? *farMoss : ArtKit::Ball(), Vector3(-0.05f, 0.42f, 0.03f), Quat::Identity(), Vector3(0.3f, 0.08f, 0.26f), f.accent);
    for (float x : {-0.28f, 0.05f, 0.28f})
        b.Add(far ? *farTuft : ArtKit::Cone(), Vector3(x, 0.05f, -0.27f + 0.1f * x), Quat::Identity(), Vector3(0.07f, 0.1f, 0.07f), f.accent);
    return b.Build("rock");
}

void Rock(World& world, GameObject* model) {
    // Both meshes are made once, on the first rock, and shared by the later ones, so changing this
    // mesh would change them all. The coarse one is attached before the mesh is handed out.
    static MeshPtr near = [] {
        MeshPtr m = RockMesh(false);
        m->coarse = RockMesh(true);
        return m;
    }();
    ArtKit::Part(world, model->transform(), "rock", near, ArtKit::Lit());
}

using FamilyBuilder = void (*)(Ctx&);
// The rock is not listed, as BuildTowerModel deals with it earlier. A new family needs an entry
// here, because the lookup uses at(), which throws for an unknown name.
const std::map<std::string, FamilyBuilder>& Families() {
    static const std::map<std::string, FamilyBuilder> f = {
        {"acid", Acid},     {"crossbow", Crossbow}, {"mortar", Mortar}, {"gatling", Gatling},
        {"mine", Mine},     {"gauss", Gauss},       {"plasma", Plasma}, {"tesla", Tesla},
        {"rocket", Rocket}, {"radar", Radar},       {"crystal", Crystal}};
    return f;
}

// How far the drawn parts under a head reach from its turning axis, in the head's own units.
constexpr float kHeadReach = 0.44f;
// Goes through the vertices of the meshes under the head and keeps the largest distance from the
// vertical axis. Height is ignored, because turning the head sweeps a circle and only its radius
// matters for the cell. Working in head space makes the result independent of where the tower
// stands. Each renderer needs its mesh by now, and no parts gives 0.
float HeadReach(GameObject* head) {
    Matrix4 toHead = head->transform()->worldToLocalMatrix();
    float reach = 0;
    for (MeshRenderer* r : head->GetComponentsInChildren<MeshRenderer>(true)) {
        Matrix4 m = toHead * r->transform()->localToWorldMatrix();
        for (const Vector3& v : r->mesh->vertices) {
            Vector3 p(m * Vector4(v, 1));
            reach = std::max(reach, std::hypot(p.x, p.z));
        }
    }
    return reach;
}

// Both go under the parent and not under the model, so turning the rock's model or scaling a head
// leaves them as they are.
void Markers(World& world, Transform* parent, TowerModel& m) {
    static MeshPtr dot = Shapes::Disc(0.38f, 12);
    m.shadow = ArtKit::Shadow(world, parent, 0.95f, Color(0, 0, 0, 0.35f), 0.012f);
    m.minimap = ArtKit::Part(world, parent, "minimap", dot, ArtKit::Unlit(Palette::Get().ui.minimap_tower), Vector3(0, 0.02f, 0));
    m.minimap->layer = LayerMask::Define(kMinimapLayer);
}

}  // namespace

TowerModel BuildTowerModel(World& world, Transform* parent, int nodeDef) {
    TowerModel m;
    std::string family = Palette::FamilyName(nodeDef);
    // Checked before a node is created, so an unknown number leaves nothing behind in the scene.
    if (family.empty()) return m;
    m.model = ArtKit::Node(world, parent, "model");
    if (family == "rock") {
        Rock(world, m.model);
        Markers(world, parent, m);
        return m;
    }
    // Integer division rounds down to the first number of a group of three: 20 gives 9 + 11 / 3 *
    // 3 = 18, so it is tier 3. Groups from 100 on need their own start, since counting from 9
    // would put 100 in a group starting at 99.
    const int base = nodeDef >= 100 ? 100 + (nodeDef - 100) / 3 * 3 : 9 + (nodeDef - 9) / 3 * 3;
    const int tier = nodeDef - base + 1;
    const FamilyColors& colors = Palette::Get().Family(family);

    FarLookBuilder plinth;
    float top = family == "mine" ? MineBase(plinth, tier, colors) : Plinth(plinth, tier, colors);
    ArtKit::Part(world, m.model->transform(), "base", plinth.Build(family + "_base"), ArtKit::Lit());

    m.head = ArtKit::Node(world, m.model->transform(), "head", Vector3(0, top, 0));
    // The head must exist by now, as family functions hang nodes under it at once. The two
    // builders start empty.
    Ctx c{world, tier, colors, m, m.head, {}, {}};
    Families().at(family)(c);
    if (!c.body.empty()) ArtKit::Part(world, m.head->transform(), "body", c.body.Build(family + "_head"), ArtKit::Lit());
    // Crossbow, Gatling, Mortar, Rocket and Crystal add nothing to the glow builder, so they get
    // no glow node.
    if (!c.glow.empty())
        ArtKit::Part(world, m.head->transform(), "glow", c.glow.Build(family + "_glow"), ArtKit::Glow(ArtKit::Shade(colors.accent, 0.3f)));
    // Seen from the board camera a tower is small, so each head is drawn as large as its cell
    // allows (whichever way it turns), and a little larger with each tier up to that limit.
    float wanted = family == "mine" ? 1.0f : 1.45f + 0.08f * static_cast<float>(tier - 1);
    // Must follow the parts above, and covers separate nodes such as the barrels or the dish too.
    float reach = HeadReach(m.head);
    // Takes the smaller of the wish and the limit: a reach of 0.4 caps the scale at 0.44 / 0.4 =
    // 1.1, even if 1.45 was wanted. The test for zero avoids a division by zero. Launch points lie
    // under the head and move with this scale.
    m.head->transform()->SetLocalScale(Vector3(reach > 0 ? std::min(wanted, kHeadReach / reach) : wanted));
    Markers(world, parent, m);
    return m;
}

}  // namespace td
