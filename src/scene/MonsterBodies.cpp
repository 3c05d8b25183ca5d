#include "scene/MonsterBodies.h"

#include "engine/Animator.h"
#include "engine/Layers.h"
#include "engine/MeshRenderer.h"
#include "engine/World.h"
#include "presentation/HPBar.h"
#include "scene/SceneParts.h"
#include "scene/MatchRotation.h"
#include "waves/MakeAnimalManager.h"

namespace td {

namespace {

AnimatorControllerPtr MonsterController() {
    static AnimatorControllerPtr controller = [] {
        auto c = std::make_shared<AnimatorController>();
        c->AddClip("Idle", 1.2f, true);
        c->AddClip("Walk", 0.8f, true);
        c->AddClip("Run", 0.5f, true);
        c->AddClip("Attack", 0.7f, false);
        c->AddClip("Death", 1.0f, false);
        for (const char* s : {"Idle", "Walk", "Run", "Attack", "Death"}) c->AddState(s);
        c->MapInteger("animation", 1, "Idle");
        c->MapInteger("animation", 18, "Walk");
        c->MapInteger("animation", 15, "Run");
        c->MapInteger("animation", 11, "Attack");
        c->MapInteger("animation", 6, "Death");
        return c;
    }();
    return controller;
}

enum class Kind { Bear, Bunny, Cat };

MeshPtr BodyMesh(Kind kind) {
    MeshBuilder b;
    const Color fur(0.92f, 0.92f, 0.92f), light = Color::White();
    const float r = kind == Kind::Bear ? 0.27f : 0.23f;
    b.Add(*Mesh::Sphere(r, 10, 7), Vector3(0, 0.3f, 0), Quat::Identity(), Vector3(1, 1.1f, 0.9f), fur);
    b.Add(*Mesh::Sphere(r * 0.6f, 8, 5), Vector3(0, 0.28f, r * 0.55f), Quat::Identity(), Vector3(1, 1.2f, 0.5f), light);
    b.Add(*Mesh::Sphere(0.2f, 10, 7), Vector3(0, 0.66f, 0.02f), Quat::Identity(), Vec3::one, fur);
    for (float side : {-1.0f, 1.0f}) {
        b.Add(*Mesh::Cylinder(0.06f, 0.16f, 6), Vector3(0.11f * side, 0.07f, 0.02f), Quat::Identity(), Vec3::one, fur);
        switch (kind) {
            case Kind::Bear:
                b.Add(*Mesh::Sphere(0.07f, 6, 4), Vector3(0.14f * side, 0.82f, 0), Quat::Identity(), Vec3::one, fur);
                break;
            case Kind::Bunny:
                b.Add(*Mesh::Sphere(0.06f, 6, 4), Vector3(0.07f * side, 0.96f, -0.02f), Quat::Euler(0, 0, 10 * side),
                      Vector3(0.8f, 3.0f, 0.6f), fur);
                break;
            case Kind::Cat:
                b.Add(*Mesh::Cone(0.07f, 0.14f, 6), Vector3(0.12f * side, 0.85f, 0), Quat::Euler(0, 0, -15 * side),
                      Vec3::one, fur);
                break;
        }
    }
    if (kind == Kind::Cat)
        b.Add(*Mesh::Cylinder(0.03f, 0.35f, 6), Vector3(0, 0.35f, -0.3f), Quat::Euler(-50, 0, 0), Vec3::one, fur);
    else
        b.Add(*Mesh::Sphere(0.07f, 6, 4), Vector3(0, 0.22f, -0.25f), Quat::Identity(), Vec3::one, light);
    return b.Build("body");
}

MeshPtr FaceMesh() {
    MeshBuilder b;
    for (float side : {-1.0f, 1.0f})
        b.Add(*Mesh::Sphere(0.035f, 6, 4), Vector3(0.075f * side, 0.7f, 0.185f), Quat::Identity(), Vec3::one);
    b.Add(*Mesh::Sphere(0.03f, 6, 4), Vector3(0, 0.64f, 0.205f), Quat::Identity(), Vec3::one);
    return b.Build("face");
}

// A chain of empty bones under `parent`, returning the last.
GameObject* Chain(GameObject* parent, std::initializer_list<std::pair<const char*, Vector3>> bones) {
    GameObject* at = parent;
    for (const auto& [name, pos] : bones) at = parts::Node(at, name, pos);
    return at;
}

void Accessory(GameObject* locator, const char* name, MeshPtr mesh, Color c, Vector3 pos, Vector3 scale = Vector3(1)) {
    parts::Part(locator, name, std::move(mesh), parts::Plain(c), pos, scale)->SetActive(false);
}

GameObject* Body(World& world, const char* name, Kind kind) {
    GameObject* root = world.CreateTemplate(name);
    GameObject* model = parts::Node(root, "model");
    model->AddComponent<Animator>(MonsterController());

    GameObject* mesh = parts::Node(root, "Mesh");
    mesh->AddComponent<MatchRotation>()->source = model;
    parts::Part(mesh, name, BodyMesh(kind), parts::Plain(Color::White()));
    parts::Part(mesh, "Face01", FaceMesh(), parts::Plain(Color::Black()));

    GameObject* bones = parts::Node(root, "Root_M");
    bones->AddComponent<MatchRotation>()->source = model;
    GameObject* chest = Chain(bones, {{"Spine1_M", Vector3(0, 0.25f, 0)}, {"Chest_M", Vector3(0, 0.15f, 0)}});
    GameObject* body = parts::Node(chest, "Accessories_locator");
    Accessory(body, "scarf", Mesh::Torus(0.15f, 0.04f, 12, 6), Color::Hex(0xd83a3a), Vector3(0, 0.13f, 0.02f));
    Accessory(body, "backpack", Mesh::Box(Vector3(0.22f, 0.24f, 0.1f)), Color::Hex(0x3a7ad8), Vector3(0, 0, -0.24f));
    Accessory(body, "belt", Mesh::Torus(0.24f, 0.03f, 12, 6), Color::Hex(0x6a4a2a), Vector3(0, -0.1f, 0));
    GameObject* head = Chain(chest, {{"Neck_M", Vector3(0, 0.15f, 0)}, {"Head_M", Vector3(0, 0.1f, 0)}});
    GameObject* hat = parts::Node(head, "Head_Accessories_locator", Vector3(0, 0.18f, 0));
    Accessory(hat, "party_hat", Mesh::Cone(0.08f, 0.2f, 8), Color::Hex(0xf0c020), Vector3(0, 0.08f, 0));
    Accessory(hat, "cap", Mesh::Cylinder(0.14f, 0.06f, 10), Color::Hex(0x30a050), Vector3(0, 0.0f, 0.02f));
    Accessory(hat, "bow", Mesh::Box(Vector3(0.16f, 0.06f, 0.04f)), Color::Hex(0xff70b0), Vector3(0.08f, 0.02f, 0));
    GameObject* hand = Chain(chest, {{"Scapula_R", Vector3(0.12f, 0.05f, 0)},
                                     {"Shoulder_R", Vector3(0.08f, 0, 0)},
                                     {"Elbow_R", Vector3(0.05f, -0.08f, 0.04f)},
                                     {"Wrist_R", Vector3(0.02f, -0.06f, 0.04f)},
                                     {"WeaponR_locator", Vector3(0, 0, 0.02f)}});
    Accessory(hand, "stick", Mesh::Cylinder(0.025f, 0.35f, 6), Color::Hex(0x8a5a2a), Vector3(0, 0.1f, 0));
    Accessory(hand, "sword", Mesh::Box(Vector3(0.04f, 0.32f, 0.02f)), Color::Hex(0xc0c8d0), Vector3(0, 0.14f, 0));
    Accessory(hand, "lollipop", Mesh::Sphere(0.07f, 8, 5), Color::Hex(0xff5fa0), Vector3(0, 0.22f, 0));
    return root;
}

std::vector<MaterialPtr> Materials(const std::vector<Color>& colors) {
    std::vector<MaterialPtr> out;
    for (const Color& c : colors) out.push_back(parts::Plain(c));
    return out;
}

}  // namespace

void MonsterBodies::Build(MakeAnimalManager& maker, const GameData& data) {
    World& world = World::Current();
    maker.bear_character = Body(world, "Bear", Kind::Bear);
    maker.bunny_character = Body(world, "Bunny", Kind::Bunny);
    maker.cat_character = Body(world, "Cat", Kind::Cat);
    auto colors = [&](const char* kind) {
        auto it = data.bodies.find(kind);
        return it != data.bodies.end() ? it->second.materials : std::vector<Color>{Color::White()};
    };
    maker.bear_mat = Materials(colors("Bear"));
    maker.bunny_mat = Materials(colors("Bunny"));
    maker.cat_mat = Materials(colors("Cat"));
    maker.face_mat = Materials(data.faces);
    maker.defaults = data.monster_defaults;

    GameObject* minimap = world.CreateTemplate("minimap");
    minimap->AddComponent<MeshRenderer>(Mesh::Plane(0.6f, 0.6f), parts::Plain(Color::Hex(0xff4040), "Unlit"));
    parts::SetLayer(minimap, LayerMask::Define("minimap"));
    maker.minimap = minimap;
    GameObject* shadow = world.CreateTemplate("shadow");
    shadow->AddComponent<MeshRenderer>(Mesh::Cylinder(0.26f, 0.01f, 10), parts::Plain(Color(0, 0, 0, 0.45f), "Transparent"));
    maker.shadow = shadow;
    GameObject* bar = world.CreateTemplate("hp_bar");
    bar->transform()->SetLocalPosition(Vector3(0, 1.2f, 0));
    bar->AddComponent<HPBar>();
    maker.hp_bar = bar;
}

}  // namespace td
