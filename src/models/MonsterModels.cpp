#include "models/MonsterModels.h"

#include "engine/Animator.h"
#include "engine/Layers.h"
#include "engine/MeshRenderer.h"
#include "models/ArtKit.h"
#include "models/ArtTextures.h"
#include "models/MonsterAccessories.h"
#include "models/MonsterFaces.h"
#include "data/Palette.h"
#include "presentation/ProceduralPose.h"
#include "models/Shapes.h"
#include "models/TowerBadges.h"
#include "models/TowerModels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <mutex>

namespace td {

namespace {

// The body's colours come from a 4-texel strip, so one material per fur variant paints the
// whole animal: fur, belly and muzzle, inner ears, nose and paw pads.
enum Slot { Fur = 0, Belly = 1, InnerEar = 2, Dark = 3 };
Vector2 SlotUv(Slot s) { return {(static_cast<float>(s) + 0.5f) / 4.0f, 0.5f}; }

void Painted(MeshBuilder& b, const Mesh& part, const Matrix4& m, Slot slot) {
    Mesh copy = part;
    copy.uv.assign(copy.vertices.size(), SlotUv(slot));
    b.Add(copy, m);
}
void Painted(MeshBuilder& b, const Mesh& part, Vector3 p, const Quaternion& q, Vector3 s, Slot slot) { Painted(b, part, TRS(p, q, s), slot); }

// Hundreds of monsters share the screen, each a few dozen pixels tall: the big round parts get
// a ball just fine enough to stay round, the small ones (ears, nose, feet, tail) a coarse one.
// Every part also has a far look (`coarse`), which the renderer draws while the monster is only
// a few dozen pixels across: a quarter of the triangles, the same shapes and colours. The far
// look has a tiny one of its own for a monster under two dozen pixels tall: blobs of the same
// colours where the parts stand, without the details smaller than a pixel (nose, inner ears,
// paw pads, whiskers).
enum class Look { Near, Far, Tiny };

const Mesh& Pick(Look look, const MeshPtr& near, const MeshPtr& far, const MeshPtr& tiny) {
    return look == Look::Near ? *near : look == Look::Far ? *far : *tiny;
}
const Mesh& SmoothBall(Look look = Look::Near) {
    static MeshPtr m = Mesh::Sphere(0.5f, 10, 7), f = Mesh::Sphere(0.5f, 6, 4), t = [] {
        // Four sides and three rows: its widest row sits at sin 60 degrees, pushed out to the
        // ball's full width so the blob is as wide as the ball it stands for.
        MeshPtr s = Mesh::Sphere(0.5f, 4, 3);
        const float out = 1.0f / std::sin(Mathf::PI / 3.0f);
        for (Vector3& v : s->vertices) v = Vector3(v.x * out, v.y, v.z * out);
        return s;
    }();
    return Pick(look, m, f, t);
}
// The small parts' far shapes are already as few faces as keep their width (three sides would
// make them narrower), so the tiny look keeps them.
const Mesh& SmallBall(Look look = Look::Near) {
    static MeshPtr m = Mesh::Sphere(0.5f, 7, 4), f = Mesh::Sphere(0.5f, 4, 2);
    return Pick(look, m, f, f);
}
const Mesh& Limb(Look look = Look::Near) {
    static MeshPtr m = Mesh::Capsule(0.5f, 1, 7, 2), f = Mesh::Capsule(0.5f, 1, 4, 1);
    return Pick(look, m, f, f);
}
const Mesh& EarCone(Look look) {
    static MeshPtr f = Mesh::Cone(0.5f, 1, 5);
    return look == Look::Near ? ArtKit::Cone() : *f;
}

// `build(Look::Near)` with the far look as its stand-in and the tiny look as the far one's.
template <class Build>
MeshPtr WithFarLook(Build build) {
    MeshPtr near = build(Look::Near);
    near->coarse = build(Look::Far);
    near->coarse->coarse = build(Look::Tiny);
    return near;
}

struct Proportions {
    float torso_r, torso_y, torso_sy;
    float head_r, head_y, head_sx;
    float leg_x, hip_y, leg_len, leg_r;
    float shoulder_x, arm_len, arm_r;
};

Proportions ProportionsOf(MonsterKind k) {
    switch (k) {
        case MonsterKind::Bear: return {0.175f, 0.24f, 1.05f, 0.165f, 0.5f, 1.0f, 0.085f, 0.13f, 0.1f, 0.056f, 0.16f, 0.12f, 0.046f};
        case MonsterKind::Bunny: return {0.155f, 0.23f, 1.1f, 0.15f, 0.47f, 1.0f, 0.075f, 0.12f, 0.09f, 0.05f, 0.145f, 0.11f, 0.038f};
        default: return {0.16f, 0.235f, 1.08f, 0.158f, 0.49f, 1.08f, 0.08f, 0.125f, 0.095f, 0.048f, 0.15f, 0.115f, 0.04f};
    }
}

// The body mesh (torso, belly, head, ears, nose, tail) in the root's frame, facing +z.
MeshPtr BodyMesh(MonsterKind kind, const Proportions& s, Look look) {
    const bool far = look != Look::Near, tiny = look == Look::Tiny;
    MeshBuilder b;
    const Mesh& ball = SmoothBall(look);
    Painted(b, ball, {0, s.torso_y, 0}, Quat::Identity(), Vector3(2 * s.torso_r, 2 * s.torso_r * s.torso_sy, 1.9f * s.torso_r), Fur);
    // The tummy bulges out clearly, so its edge against the fur stays a clean curve.
    Painted(b, ball, {0, s.torso_y - 0.025f, s.torso_r * 0.58f}, Quat::Identity(), Vector3(1.4f * s.torso_r, 1.5f * s.torso_r, 1.05f * s.torso_r), Belly);
    Vector3 head(0, s.head_y, 0);
    float r = s.head_r;
    Painted(b, ball, head, Quat::Identity(), Vector3(2 * r * s.head_sx, 2 * r * 0.95f, 2 * r), Fur);
    // Nose just under the middle of the face.
    Slot noseSlot = kind == MonsterKind::Bear ? Dark : InnerEar;
    if (!tiny) Painted(b, SmallBall(look), head + Vector3(0, -0.13f * r, 0.97f * r), Quat::Identity(), Vector3(0.075f, 0.055f, 0.05f), noseSlot);
    switch (kind) {
        case MonsterKind::Bear:
            for (float x : {-1.0f, 1.0f}) {
                Vector3 ear = head + Vector3(x * 0.7f * r, 0.68f * r, -0.05f * r);
                Painted(b, SmallBall(look), ear, Quat::Identity(), Vector3(0.42f * r, 0.42f * r, 0.28f * r), Fur);
                if (!tiny) Painted(b, SmallBall(look), ear + Vector3(0, -0.01f, 0.05f * r), Quat::Identity(), Vector3(0.26f * r, 0.26f * r, 0.12f * r), InnerEar);
            }
            Painted(b, SmallBall(look), {0, s.torso_y - 0.06f, -s.torso_r * 0.92f}, Quat::Identity(), Vector3(0.07f), Fur);
            break;
        case MonsterKind::Bunny:
            for (float x : {-1.0f, 1.0f}) {
                Quaternion tilt = Quat::Euler(-8, 0, -x * 10);
                Vector3 base = head + Vector3(x * 0.38f * r, 0.75f * r, -0.05f * r);
                Painted(b, SmoothBall(look), base + tilt * Vector3(0, 0.13f, 0), tilt, Vector3(0.075f, 0.29f, 0.05f), Fur);
                if (!tiny) Painted(b, SmoothBall(look), base + tilt * Vector3(0, 0.13f, 0.012f), tilt, Vector3(0.042f, 0.22f, 0.035f), InnerEar);
            }
            Painted(b, SmallBall(look), {0, s.torso_y - 0.07f, -s.torso_r * 0.95f}, Quat::Identity(), Vector3(0.1f), Belly);  // cotton tail
            if (!tiny) Painted(b, ArtKit::Cube(), head + Vector3(0, -0.3f * r, 0.95f * r), Quat::Euler(-10, 0, 0), Vector3(0.035f, 0.03f, 0.01f), Belly);
            break;
        default:
            for (float x : {-1.0f, 1.0f}) {
                Quaternion tilt = Quat::Euler(0, 0, -x * 16);
                Vector3 ear = head + Vector3(x * 0.6f * r, 0.75f * r, 0);
                Painted(b, EarCone(look), ear, tilt, Vector3(0.38f * r, 0.5f * r, 0.22f * r), Fur);
                if (!tiny) Painted(b, EarCone(look), ear + Vector3(0, -0.01f, 0.025f * r), tilt, Vector3(0.22f * r, 0.32f * r, 0.06f * r), InnerEar);
                // Whiskers, three a side (thinner than a pixel from afar).
                for (int k = -1; k <= 1 && !far; ++k)
                    Painted(b, ArtKit::Cube(), head + Vector3(x * 0.78f * r, -0.2f * r + 0.05f * r * static_cast<float>(k), 0.62f * r),
                            Quat::Euler(0, -x * 20, x * 8.0f * static_cast<float>(k)), Vector3(0.09f, 0.005f, 0.005f), Dark);
            }
            // A curled tail rising behind.
            {
                static MeshPtr tailPiece = Mesh::Cylinder(0.5f, 1, 6), farPiece = Mesh::Cylinder(0.5f, 1, 4);
                const int pieces = tiny ? 2 : far ? 3 : 7;
                Vector3 prev(0, s.torso_y - 0.08f, -s.torso_r * 0.85f);
                for (int i = 1; i <= pieces; ++i) {
                    float t = static_cast<float>(i) / static_cast<float>(pieces);
                    Vector3 p(0.04f * std::sin(t * 3.0f), s.torso_y - 0.08f + 0.3f * t, -s.torso_r * 0.85f - 0.1f * std::sin(t * 2.2f));
                    Painted(b, far ? *farPiece : *tailPiece, Shapes::Between(prev, p, 0.045f), Fur);
                    if (!far) Painted(b, SmallBall(), TRS(p, Quat::Identity(), Vector3(0.045f)), Fur);
                    prev = p;
                }
            }
            break;
    }
    return b.Build(MonsterModels::KindName(kind));
}

// The face: a patch hugging the front of the head, mapped flat so the expression sits square.
MeshPtr FaceMesh(const Proportions& s, Look look) {
    Mesh m;
    const int n = look == Look::Near ? 8 : 2;  // one row fewer would sink the patch into the head
    float r = s.head_r * 1.02f, w = 0.8f * s.head_r, h = 0.8f * s.head_r, yoff = -0.05f * s.head_r;
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) {
            float u = static_cast<float>(i) / n, v = static_cast<float>(j) / n;
            float x = (u * 2 - 1) * w, y = (v * 2 - 1) * h + yoff;
            float z = std::sqrt(std::max(r * r - x * x - y * y, 0.0f));
            Vector3 p(x * s.head_sx, y + s.head_y, z);
            m.vertices.push_back(p);
            m.normals.push_back(Vec3::Normalize(Vector3(x, y, z)));
            m.uv.push_back({u, v});
        }
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            uint32_t a = static_cast<uint32_t>(j * (n + 1) + i), b = a + 1, c = a + static_cast<uint32_t>(n + 1) + 1, d = a + static_cast<uint32_t>(n + 1);
            // Wound to face +z (toward the viewer in front of the animal).
            for (auto tri : {std::array<uint32_t, 3>{a, c, b}, std::array<uint32_t, 3>{a, d, c}}) {
                Vector3 f = Vec3::Cross(m.vertices[tri[1]] - m.vertices[tri[0]], m.vertices[tri[2]] - m.vertices[tri[0]]);
                if (f.z < 0) std::swap(tri[1], tri[2]);
                m.indices.insert(m.indices.end(), tri.begin(), tri.end());
            }
        }
    m.name = "Face01";
    return std::make_shared<Mesh>(std::move(m));
}

MeshPtr LegMesh(const Proportions& s, MonsterKind kind, Look look) {
    MeshBuilder b;
    Painted(b, Limb(look), {0, -s.leg_len * 0.5f, 0}, Quat::Identity(),
            Vector3(2 * s.leg_r, s.leg_len + 2 * s.leg_r, 2 * s.leg_r), Fur);
    float foot = kind == MonsterKind::Bunny ? 1.5f : 1.15f;  // bunnies have big feet
    Vector3 at(0, -s.leg_len - s.leg_r * 0.4f, s.leg_r * 0.5f * foot);
    Painted(b, SmallBall(look), at, Quat::Identity(), Vector3(2.3f * s.leg_r, 1.3f * s.leg_r, 2.6f * s.leg_r * foot), Fur);
    if (look != Look::Tiny) Painted(b, SmallBall(look), at + Vector3(0, -0.005f, s.leg_r * 0.95f * foot), Quat::Identity(), Vector3(1.2f * s.leg_r, 0.8f * s.leg_r, 0.4f * s.leg_r), Belly);
    return b.Build("leg");
}

MeshPtr ArmMesh(const Proportions& s, Look look) {
    MeshBuilder b;
    Painted(b, Limb(look), {0, -s.arm_len * 0.5f, 0}, Quat::Identity(),
            Vector3(2 * s.arm_r, s.arm_len + 2 * s.arm_r, 2 * s.arm_r), Fur);
    Painted(b, SmallBall(look), {0, -s.arm_len - s.arm_r * 0.3f, 0}, Quat::Identity(), Vector3(2.5f * s.arm_r), Fur);
    return b.Build("arm");
}

TexturePtr FurStrip(Color fur) {
    const Palette::Monsters& m = Palette::Get().monsters;
    auto t = std::make_shared<Texture2D>(4, 1, "art/fur");
    Color dark = ArtKit::Mix(m.nose, fur, 0.15f);
    t->SetPixel(0, 0, fur);
    t->SetPixel(1, 0, ArtKit::Mix(m.belly, fur, 0.15f));
    t->SetPixel(2, 0, m.inner_ear);
    t->SetPixel(3, 0, dark);
    t->filter = FilterMode::Point;
    t->wrap = WrapMode::Clamp;
    return t;
}

const std::vector<Color>& Furs(MonsterKind k) {
    const Palette::Monsters& m = Palette::Get().monsters;
    return k == MonsterKind::Bear ? m.bear : k == MonsterKind::Bunny ? m.bunny : m.cat;
}

}  // namespace

std::string MonsterModels::KindName(MonsterKind kind) {
    switch (kind) {
        case MonsterKind::Bear: return "Bear";
        case MonsterKind::Bunny: return "Bunny";
        default: return "Cat";
    }
}

std::vector<MaterialPtr> MonsterModels::BodyMaterials(MonsterKind kind) {
    static std::map<int, std::vector<MaterialPtr>> cache;
    static std::mutex lock;
    std::lock_guard<std::mutex> guard(lock);
    auto& list = cache[static_cast<int>(kind)];
    if (list.empty())
        for (Color fur : Furs(kind)) {
            auto m = std::make_shared<Material>("Standard");
            m->name = "art/fur_" + KindName(kind);
            m->SetMainTexture(FurStrip(fur));
            list.push_back(m);
        }
    return list;
}

std::vector<MaterialPtr> MonsterModels::FaceMaterials() {
    static std::vector<MaterialPtr> faces = [] {
        std::vector<MaterialPtr> out;
        for (int e = 0; e < MonsterFaces::kCount; ++e) {
            auto m = std::make_shared<Material>("Transparent");
            m->name = std::string("art/face_") + MonsterFaces::Name(e);
            m->SetMainTexture(MonsterFaces::Texture(e));
            out.push_back(m);
        }
        return out;
    }();
    return faces;
}

std::vector<std::string> MonsterModels::BodyAccessories() { return MonsterAccessories::Names(AttachPoint::Body); }
std::vector<std::string> MonsterModels::HeadAccessories() { return MonsterAccessories::Names(AttachPoint::Head); }
std::vector<std::string> MonsterModels::Weapons() { return MonsterAccessories::Names(AttachPoint::Weapon); }

AnimatorControllerPtr MonsterModels::Controller() {
    static AnimatorControllerPtr c = [] {
        auto ctl = std::make_shared<AnimatorController>();
        struct ClipDef {
            const char* name;
            float length;
            bool loop;
        };
        for (ClipDef d : {ClipDef{"idle", 1.6f, true}, {"walk", 0.7f, true}, {"run", 0.45f, true}, {"attack", 0.8f, true},
                          {"death", 1.5f, false}, {"throw", 1.2f, false}, {"roar", 1.5f, false}}) {
            ctl->AddClip(d.name, d.length, d.loop);
            ctl->AddState(d.name);
        }
        ctl->SetDefaultState("idle");
        ctl->AddParameter({.name = "animation", .type = AnimatorParameterType::Int});
        ctl->MapInteger("animation", 1, "idle");
        ctl->MapInteger("animation", 18, "walk");
        ctl->MapInteger("animation", 15, "run");
        ctl->MapInteger("animation", 11, "attack");
        ctl->MapInteger("animation", 6, "death");
        return ctl;
    }();
    return c;
}

GameObject* MonsterModels::BuildBody(World& world, Transform* parent, MonsterKind kind) {
    const Proportions s = ProportionsOf(kind);
    const std::string name = KindName(kind);
    GameObject* root = ArtKit::Node(world, parent, name);

    GameObject* mesh = ArtKit::Node(world, root->transform(), "Mesh");
    GameObject* body = ArtKit::Part(world, mesh->transform(), name, WithFarLook([&](Look look) { return BodyMesh(kind, s, look); }), BodyMaterials(kind).front());
    ArtKit::Part(world, mesh->transform(), "Face01", WithFarLook([&](Look look) { return FaceMesh(s, look); }), FaceMaterials().front());

    // The skeleton: limbs and the attachment points, at the paths the generator looks up.
    GameObject* skel = ArtKit::Node(world, root->transform(), "Root_M");
    MeshPtr leg = WithFarLook([&](Look look) { return LegMesh(s, kind, look); });
    MeshPtr arm = WithFarLook([&](Look look) { return ArmMesh(s, look); });
    GameObject* legL = ArtKit::Part(world, skel->transform(), "Leg_L", leg, body->GetComponent<MeshRenderer>()->sharedMaterial(),
                                    {-s.leg_x, s.hip_y, 0});
    GameObject* legR = ArtKit::Part(world, skel->transform(), "Leg_R", leg, body->GetComponent<MeshRenderer>()->sharedMaterial(),
                                    {s.leg_x, s.hip_y, 0});
    GameObject* spine = ArtKit::Node(world, skel->transform(), "Spine1_M", {0, s.torso_y - 0.04f, 0});
    GameObject* chest = ArtKit::Node(world, spine->transform(), "Chest_M", {0, 0.08f, 0});
    float chestY = s.torso_y + 0.04f;
    GameObject* bodyPoint = ArtKit::Node(world, chest->transform(), "Accessories_locator");
    GameObject* neck = ArtKit::Node(world, chest->transform(), "Neck_M", {0, 0.1f, 0});
    GameObject* headBone = ArtKit::Node(world, neck->transform(), "Head_M", {0, s.head_y - chestY - 0.1f, 0});
    GameObject* headPoint = ArtKit::Node(world, headBone->transform(), "Head_Accessories_locator", {0, s.head_r * 0.88f, 0});

    float shoulderY = s.torso_y + 0.07f - chestY;
    GameObject* scapL = ArtKit::Node(world, chest->transform(), "Scapula_L", {-s.shoulder_x, shoulderY, 0});
    GameObject* armL = ArtKit::Part(world, scapL->transform(), "Shoulder_L", arm, body->GetComponent<MeshRenderer>()->sharedMaterial());
    GameObject* scapR = ArtKit::Node(world, chest->transform(), "Scapula_R", {s.shoulder_x, shoulderY, 0});
    GameObject* armR = ArtKit::Part(world, scapR->transform(), "Shoulder_R", arm, body->GetComponent<MeshRenderer>()->sharedMaterial());
    GameObject* elbow = ArtKit::Node(world, armR->transform(), "Elbow_R", {0, -s.arm_len * 0.5f, 0});
    GameObject* wrist = ArtKit::Node(world, elbow->transform(), "Wrist_R", {0, -s.arm_len * 0.5f, 0});
    GameObject* weaponPoint = ArtKit::Node(world, wrist->transform(), "WeaponR_locator", {0, -s.arm_r * 0.3f, 0.01f});

    // Every choice at every point; the first shows until the generator picks.
    struct PointDef {
        GameObject* locator;
        AttachPoint point;
    };
    for (PointDef p : {PointDef{bodyPoint, AttachPoint::Body}, {headPoint, AttachPoint::Head}, {weaponPoint, AttachPoint::Weapon}}) {
        int n = static_cast<int>(MonsterAccessories::Names(p.point).size());
        for (int i = 0; i < n; ++i) MonsterAccessories::Build(world, p.locator->transform(), p.point, i)->SetActive(i == 0);
    }

    GameObject* model = ArtKit::Node(world, root->transform(), "model");
    model->AddComponent<Animator>(Controller());
    auto* pose = model->AddComponent<ProceduralPose>();
    pose->mesh_root = mesh;
    pose->skeleton = skel;
    pose->body = body;
    pose->leg_l = legL;
    pose->leg_r = legR;
    pose->arm_l = armL;
    pose->arm_r = armR;
    if (kind == MonsterKind::Bunny) pose->bob = 0.045f;  // bunnies hop
    pose->Pose("idle", 0, 1);
    // A few dozen pixels tall, the body and what it holds are drawn as one picture.
    auto* far = model->AddComponent<ImpostorGroup>();
    far->parts = {Ref<GameObject>(mesh), Ref<GameObject>(skel)};
    return root;
}

GameObject* MonsterModels::BuildShadow(World& world, Transform* parent) {
    return ArtKit::Shadow(world, parent, 0.6f, Color(0.1f, 0.12f, 0.1f, 0.4f));
}

GameObject* MonsterModels::BuildMinimapMarker(World& world, Transform* parent) {
    static MeshPtr dot = Shapes::Disc(0.28f, 10);
    GameObject* m = ArtKit::Part(world, parent, "minimap", dot, ArtKit::Unlit(Palette::Get().ui.minimap_monster));
    m->layer = LayerMask::Define(kMinimapLayer);
    return m;
}

GameObject* MonsterModels::BuildHealthBar(World& world, Transform* parent) {
    GameObject* bar = TowerBadges::BuildBar(world, parent, Palette::Get().ui.hp_fill, 0.55f);
    bar->name = "hp_bar";
    bar->transform()->SetLocalPosition({0, 0.82f, 0});
    return bar;
}

}  // namespace td
