/*
 * Builds the small props a monster wears or holds, each merged into one mesh with a coarser far
 * look. A choice is an index into a table of maker functions, one table per attach point, with a
 * list of names in the same order. Build runs the chosen maker twice, once into a near Draw and
 * once into a far one, and hangs the result under the locator. Makers therefore only describe
 * shapes and leave the level of detail to Draw. The propeller's blades are the exception: they
 * become a child object so that they can spin.
 */
#include "models/MonsterAccessories.h"

#include "models/ArtKit.h"
#include "models/Shapes.h"
#include "presentation/Spinner.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace td {

namespace {

const Color kRed = Color::Hex(0xe8503f), kPink = Color::Hex(0xff8ab8), kGold = Color::Hex(0xffc83c), kCream = Color::Hex(0xfff1d6);
const Color kWood = Color::Hex(0xb07a4a), kPurple = Color::Hex(0x8a5ad8), kBlue = Color::Hex(0x4fa8e8), kGreen = Color::Hex(0x5fbf4a);
const Color kSilver = Color::Hex(0xd8dde6), kInk = Color::Hex(0x3a3340), kOrange = Color::Hex(0xff9a3c);

// The props are a few pixels across on a crowded board: coarse shapes keep hundreds of monsters
// cheap to draw, and a far look (the mesh's `coarse`) coarser still for a monster a dozen
// pixels across.
const Mesh& CoarseBall(bool far) {
    // Built on first use and shared by all props. The radius of 0.5 gives a ball one unit across,
    // so the scale passed to Draw::Ball is the finished size.
    static MeshPtr m = Mesh::Sphere(0.5f, 7, 4), f = Mesh::Sphere(0.5f, 4, 2);
    return far ? *f : *m;
}
const Mesh& CoarseCylinder(bool far) {
    static MeshPtr m = Mesh::Cylinder(0.5f, 1, 8), f = Mesh::Cylinder(0.5f, 1, 4);
    return far ? *f : *m;
}
const Mesh& CoarseCone(bool far) {
    static MeshPtr m = Mesh::Cone(0.5f, 1, 8), f = Mesh::Cone(0.5f, 1, 4);
    return far ? *f : *m;
}
const Mesh& CoarseRing(bool far) {
    static MeshPtr m = Mesh::Torus(0.5f, 0.1f, 12, 4), f = Mesh::Torus(0.5f, 0.1f, 6, 3);
    return far ? *f : *m;
}

// Gathers one prop's shapes into a single mesh, taking the near or far version of the round ones
// according to `far`. Set `far` before the first shape is added, since each call picks its mesh at
// once. Cyl, Cone and Ring take a radius and double it, because the unit shapes have radius 0.5: a
// radius of 0.12 becomes a scale of 0.24.
struct Draw {
    MeshBuilder b;
    bool far = false;
    void Cyl(Vector3 p, float r, float h, Color c, Quaternion q = Quat::Identity()) { b.Add(CoarseCylinder(far), p, q, {2 * r, h, 2 * r}, c); }
    void Ball(Vector3 p, Vector3 size, Color c, Quaternion q = Quat::Identity()) { b.Add(CoarseBall(far), p, q, size, c); }
    // A cube has no sides to spare, so both looks use the same one.
    void Box(Vector3 p, Vector3 s, Color c, Quaternion q = Quat::Identity()) { b.Add(ArtKit::Cube(), p, q, s, c); }
    void Cone(Vector3 p, float r, float h, Color c, Quaternion q = Quat::Identity()) { b.Add(CoarseCone(far), p, q, {2 * r, h, 2 * r}, c); }
    // `flat` stretches only the height of the band. The scarf, with r 0.105 and flat 1.6, has a
    // tube 0.021 in radius sideways but 0.034 upward.
    void Ring(Vector3 p, float r, float flat, Color c, Quaternion q = Quat::Identity()) { b.Add(CoarseRing(far), p, q, {2 * r, 2 * r * flat, 2 * r}, c); }
};

using Maker = std::function<void(Draw&)>;

// Body choices, in the chest's frame (the neck is at y 0.12).
const std::vector<Maker>& BodyMakers() {
    // The position in this list is the choice's index and must match the order in
    // MonsterAccessories::Names. Entry 0 draws nothing, which Build turns into an empty node.
    static const std::vector<Maker> m = {
        [](Draw&) {},
        [](Draw& d) {  // backpack
            d.Box({0, 0.0f, -0.17f}, {0.2f, 0.21f, 0.1f}, kOrange);
            d.Box({0, 0.085f, -0.175f}, {0.205f, 0.06f, 0.115f}, Color::Hex(0xd9702a));
            d.Box({0, -0.04f, -0.225f}, {0.12f, 0.08f, 0.03f}, Color::Hex(0xffc070));
            // The straps run from z -0.16, inside the pack, to 0.10 at the chest, passing through
            // the body on the way.
            for (float x : {-0.065f, 0.065f}) d.Box({x, 0.09f, -0.03f}, {0.03f, 0.025f, 0.26f}, Color::Hex(0xd9702a));
        },
        [](Draw& d) {  // scarf
            d.Ring({0, 0.12f, 0}, 0.105f, 1.6f, kRed);
            d.Box({0.05f, 0.03f, 0.12f}, {0.055f, 0.13f, 0.025f}, kRed, Quat::Euler(8, 0, 12));
            d.Box({0.052f, -0.02f, 0.127f}, {0.057f, 0.018f, 0.02f}, kCream, Quat::Euler(8, 0, 12));
        },
        [](Draw& d) {  // bow tie
            // A cone's tip points along +y, so turns of -90 and 90 degrees aim the two tips inward
            // to meet at the knot.
            d.Cone({-0.035f, 0.12f, 0.14f}, 0.03f, 0.05f, kBlue, Quat::Euler(0, 0, -90));
            d.Cone({0.035f, 0.12f, 0.14f}, 0.03f, 0.05f, kBlue, Quat::Euler(0, 0, 90));
            d.Ball({0, 0.12f, 0.15f}, Vector3(0.03f), Color::Hex(0x3f88c8));
        },
        [](Draw& d) {  // bell collar
            d.Ring({0, 0.12f, 0}, 0.1f, 1.0f, kRed);
            d.Ball({0, 0.085f, 0.115f}, Vector3(0.06f), kGold);
            d.Box({0, 0.075f, 0.143f}, {0.03f, 0.006f, 0.006f}, Color::Hex(0x8a6a2a));
        },
        [](Draw& d) {  // cape: a flared cloak behind, its front half hidden in the body
            // Shapes added straight to `d.b` bypass the near and far choice, so the cloak keeps
            // its 14 sides in both looks.
            d.b.Add(*Shapes::Frustum(0.2f, 0.09f, 0.3f, 14), Vector3(0, -0.03f, -0.06f), Quat::Euler(8, 0, 0), Vector3(1, 1, 0.75f), kPurple);
            d.Ring({0, 0.12f, 0}, 0.1f, 0.8f, Color::Hex(0x6a3ab8));
            d.Ball({0, 0.11f, 0.11f}, Vector3(0.04f), kGold);
        },
    };
    return m;
}

// Head choices, sitting on the crown of the head.
const std::vector<Maker>& HeadMakers() {
    static const std::vector<Maker> m = {
        [](Draw&) {},
        [](Draw& d) {  // party hat, striped, with a pompom
            Quaternion tilt = Quat::Euler(0, 0, -12);
            // Three bands cut from one cone that would close at y 0.19, each starting at the
            // radius where the last ended. The middle band goes from 0.051 at y 0.06 to 0.028 at y
            // 0.12. The top one would end at 0.004 and is held at 0.005.
            for (int i = 0; i < 3; ++i) {
                float y0 = 0.06f * static_cast<float>(i), y1 = y0 + 0.06f;
                float r0 = 0.075f * (1 - y0 / 0.19f), r1 = 0.075f * (1 - y1 / 0.19f);
                // The centre is turned as well as the band, so the stack leans as one piece
                // instead of each band tilting in place.
                d.b.Add(*Shapes::Frustum(r0, std::max(r1, 0.005f), 0.06f, 10), tilt * Vector3(0, (y0 + y1) * 0.5f, 0), tilt, Vec3::one,
                        i % 2 ? kCream : kPink);
            }
            d.Ball(tilt * Vector3(0, 0.19f, 0), Vector3(0.05f), kGold);
        },
        [](Draw& d) {  // top hat
            d.Cyl({0, 0.01f, 0}, 0.12f, 0.016f, kInk);
            d.Cyl({0, 0.085f, 0}, 0.075f, 0.15f, kInk);
            d.Cyl({0, 0.035f, 0}, 0.077f, 0.03f, kRed);
        },
        [](Draw& d) {  // little horns
            // The angle's sign follows the side, so both horns lean outward.
            for (float s : {-1.0f, 1.0f}) d.Cone({s * 0.075f, 0.02f, 0.02f}, 0.03f, 0.1f, kCream, Quat::Euler(0, 0, -s * 28));
        },
        [](Draw& d) {  // hair bow on one side
            Quaternion q = Quat::Euler(0, 0, -20);
            d.Ball(Vector3(0.06f, 0.0f, 0.03f) + q * Vector3(-0.04f, 0, 0), {0.07f, 0.05f, 0.035f}, kPink, q);
            d.Ball(Vector3(0.06f, 0.0f, 0.03f) + q * Vector3(0.04f, 0, 0), {0.07f, 0.05f, 0.035f}, kPink, q);
            d.Ball({0.06f, 0.0f, 0.035f}, Vector3(0.03f), Color::Hex(0xe86a9a));
        },
        [](Draw& d) {  // crown
            d.Cyl({0, 0.02f, 0}, 0.075f, 0.04f, kGold);
            for (int k = 0; k < 5; ++k) {
                // The added quarter turn puts the first point at +z, right above the red jewel at
                // the front.
                float a = 2 * Mathf::PI * static_cast<float>(k) / 5 + Mathf::PI * 0.5f;
                d.Cone({0.066f * std::cos(a), 0.065f, 0.066f * std::sin(a)}, 0.02f, 0.05f, kGold);
            }
            d.Ball({0, 0.025f, 0.075f}, Vector3(0.025f), kRed);
        },
        [](Draw& d) {  // a daisy tucked behind the ear
            Vector3 c(0.07f, 0.0f, 0.02f);
            Quaternion q = Quat::Euler(-60, 0, -30);
            for (int k = 0; k < 6; ++k) {
                float a = 2 * Mathf::PI * static_cast<float>(k) / 6;
                // Petals are laid out in the flower's own flat plane, then `q` turns both their
                // places and their shapes, which keeps the daisy flat at any tilt.
                d.Ball(c + q * Vector3(0.03f * std::cos(a), 0, 0.03f * std::sin(a)), {0.035f, 0.012f, 0.035f}, Color::White(), q);
            }
            d.Ball(c + q * Vector3(0, 0.005f, 0), {0.03f, 0.016f, 0.03f}, kGold, q);
        },
        [](Draw& d) {  // propeller beanie (the blades are a spinning part of their own)
            for (int k = 0; k < 4; ++k) {
                float a0 = 90.0f * static_cast<float>(k);
                d.b.Add(*Shapes::Lathe({{0.105f, -0.005f}, {0.1f, 0.03f}, {0.07f, 0.07f}, {0, 0.09f}}, 4), Vector3(0, 0, 0),
                        Quat::Euler(0, a0 + 45, 0), Vector3(1, 1, 1), k % 2 ? kRed : kBlue);
            }
            d.Cyl({0, 0.1f, 0}, 0.008f, 0.03f, kInk);
        },
    };
    return m;
}

// Things to wave, held in the right fist and pointing up from it.
const std::vector<Maker>& WeaponMakers() {
    // The origin is the fist, so grips start near y 0 and the rest builds upward. As with the
    // other tables, the order must match Names.
    static const std::vector<Maker> m = {
        [](Draw&) {},
        [](Draw& d) {  // wooden sword
            d.Cyl({0, 0, 0}, 0.016f, 0.07f, Color::Hex(0x8a5a3a));
            d.Box({0, 0.04f, 0}, {0.09f, 0.018f, 0.025f}, kGold);
            d.Box({0, 0.15f, 0}, {0.04f, 0.2f, 0.013f}, Color::Hex(0xe6c89a));
            d.Cone({0, 0.265f, 0}, 0.02f, 0.03f, Color::Hex(0xe6c89a));
        },
        [](Draw& d) {  // lollipop
            d.Cyl({0, 0.09f, 0}, 0.008f, 0.18f, Color::White());
            d.Cyl({0, 0.22f, 0}, 0.07f, 0.022f, kPink, Quat::Euler(90, 0, 0));
            // The swirl stands out on the -z face only: this ring's tube spans z -0.003 to -0.021,
            // while the disc ends at -0.011.
            d.Ring({0, 0.22f, -0.012f}, 0.045f, 1.0f, kCream, Quat::Euler(90, 0, 0));
            d.Ring({0, 0.22f, -0.012f}, 0.02f, 1.0f, kCream, Quat::Euler(90, 0, 0));
        },
        [](Draw& d) {  // carrot, held by its leaves
            d.Cone({0, 0.1f, 0}, 0.032f, 0.17f, kOrange, Quat::Euler(180, 0, 0));
            for (int k = 0; k < 3; ++k) d.Cone({0.012f * static_cast<float>(k - 1), 0.0f, 0}, 0.012f, 0.07f, kGreen, Quat::Euler(180, 0, -20.0f * static_cast<float>(k - 1)));
        },
        [](Draw& d) {  // a giant fork
            d.Cyl({0, 0.1f, 0}, 0.012f, 0.22f, kSilver);
            d.Box({0, 0.215f, 0}, {0.07f, 0.02f, 0.012f}, kSilver);
            // Each tine starts at y 0.22, slightly inside the crossbar that ends at 0.225, so no
            // gap shows between them.
            for (int k = -1; k <= 1; ++k) d.Box({0.028f * static_cast<float>(k), 0.255f, 0}, {0.01f, 0.07f, 0.01f}, kSilver);
        },
        [](Draw& d) {  // balloon on a string
            d.Cyl({0, 0.17f, 0}, 0.003f, 0.34f, Color::White());
            d.Ball({0, 0.42f, 0}, {0.16f, 0.19f, 0.16f}, kRed);
            d.Cone({0, 0.33f, 0}, 0.015f, 0.02f, kRed);
            d.Ball({-0.03f, 0.46f, -0.06f}, Vector3(0.035f), Color::Hex(0xff9a8a));  // shine
        },
        [](Draw& d) {  // little flag
            d.Cyl({0, 0.15f, 0}, 0.009f, 0.32f, kWood);
            d.Ball({0, 0.315f, 0}, Vector3(0.025f), kGold);
            d.Box({0.065f, 0.255f, 0}, {0.12f, 0.085f, 0.006f}, Color::Hex(0xffd45c));
            // The emblem spans z 0.002 to 0.006 and the cloth ends at 0.003, so the diamond shows
            // on the +z side only.
            d.Box({0.065f, 0.255f, 0.004f}, {0.04f, 0.04f, 0.004f}, kRed, Quat::Euler(0, 0, 45));
        },
        [](Draw& d) {  // squeaky toy hammer
            d.Cyl({0, 0.08f, 0}, 0.014f, 0.17f, Color::Hex(0xffd45c));
            // Laid along x, the head reaches 0.065 each way. The caps cover 0.062 to 0.074 and are
            // slightly wider, so they overlap its ends as rims.
            d.Cyl({0, 0.19f, 0}, 0.05f, 0.13f, kRed, Quat::Euler(0, 0, 90));
            for (float x : {-0.068f, 0.068f}) d.Cyl({x, 0.19f, 0}, 0.052f, 0.012f, Color::Hex(0xffd45c), Quat::Euler(0, 0, 90));
        },
    };
    return m;
}

// Any point other than Body or Head falls to the weapons. Names has to split the points the same
// way, since Build uses one index for both.
const std::vector<Maker>& Makers(AttachPoint p) {
    switch (p) {
        case AttachPoint::Body: return BodyMakers();
        case AttachPoint::Head: return HeadMakers();
        default: return WeaponMakers();
    }
}

}  // namespace

// A new prop needs its name here and its maker at the same position in the matching table. Build
// checks the index against the makers alone, so a shorter name list would be read past its end.
const std::vector<std::string>& MonsterAccessories::Names(AttachPoint point) {
    static const std::vector<std::string> body = {"none", "backpack", "scarf", "bow_tie", "bell", "cape"};
    static const std::vector<std::string> head = {"none", "party_hat", "top_hat", "horns", "bow", "crown", "flower", "propeller"};
    static const std::vector<std::string> weapon = {"none", "sword", "lollipop", "carrot", "fork", "balloon", "flag", "hammer"};
    switch (point) {
        case AttachPoint::Body: return body;
        case AttachPoint::Head: return head;
        default: return weapon;
    }
}

// Returns null for an index outside the table. Index 0 is valid and gives an object named "none"
// with no mesh, so a non-null result does not mean that something is visible.
GameObject* MonsterAccessories::Build(World& world, Transform* locator, AttachPoint point, int index) {
    const auto& makers = Makers(point);
    if (index < 0 || index >= static_cast<int>(makers.size())) return nullptr;
    const std::string& name = Names(point)[static_cast<size_t>(index)];
    Draw d, far;
    far.far = true;
    makers[static_cast<size_t>(index)](d);
    makers[static_cast<size_t>(index)](far);
    MeshPtr mesh = d.b.empty() ? nullptr : d.b.Build(name);
    // The far mesh needs no empty check of its own: the same maker filled both, so it has shapes
    // whenever the near one does.
    if (mesh) mesh->coarse = far.b.Build(name);
    GameObject* obj = mesh ? ArtKit::Part(world, locator, name, mesh, ArtKit::Lit()) : ArtKit::Node(world, locator, name);
    if (point == AttachPoint::Weapon) obj->transform()->SetLocalRotation(Quat::Euler(35, 0, 0));  // held leaning forward
    // The maker draws only the cap and stem. The blades need their own transform, because turning
    // the merged mesh would spin the whole hat.
    if (point == AttachPoint::Head && name == "propeller") {
        Draw blades, farBlades;
        farBlades.far = true;
        for (Draw* b : {&blades, &farBlades}) {
            b->Box({0, 0, 0}, {0.16f, 0.006f, 0.03f}, kGold);
            b->Ball({0, 0, 0}, Vector3(0.02f), kRed);
        }
        MeshPtr bladeMesh = blades.b.Build("propeller");
        bladeMesh->coarse = farBlades.b.Build("propeller");
        // The stem ends at y 0.115, and blades 0.006 thick centred at 0.118 rest exactly on it.
        GameObject* prop = ArtKit::Part(world, obj->transform(), "blades", bladeMesh, ArtKit::Lit(), Vector3(0, 0.118f, 0));
        // One and a half turns a second.
        prop->AddComponent<Spinner>()->degrees_per_second = 540;
    }
    return obj;
}

}  // namespace td
