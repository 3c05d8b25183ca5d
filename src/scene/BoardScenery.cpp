#include "scene/BoardScenery.h"

#include "board/DoorManager.h"
#include "board/PaintTable.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Layers.h"
#include "engine/Light.h"
#include "engine/MeshRenderer.h"
#include "engine/World.h"
#include "engine/ui/FloorSurface.h"
#include "scene/SceneParts.h"

namespace td {

namespace {

Color Shade(Color c) { return Color(c.r * 0.75f, c.g * 0.75f, c.b * 0.75f, c.a); }

bool PlayingField(int x, int y) { return x >= 2 && x <= 16 && y >= 2 && y <= 16; }

AnimatorControllerPtr DoorController() {
    static AnimatorControllerPtr controller = [] {
        auto c = std::make_shared<AnimatorController>();
        c->AddClip("Closed", 1, true);
        c->AddClip("Open", 0.6f, false);
        c->AddState("Closed");
        c->AddState("Open");
        c->MapBool("open", true, "Open");
        c->MapBool("open", false, "Closed");
        return c;
    }();
    return controller;
}

// The stone ring outside the field: every border cell but the three entrances.
MeshPtr BorderMesh() {
    MeshBuilder b;
    const Color stone = Color::Hex(0x707780), top = Color::Hex(0x8a919a);
    auto entrance = [](int x, int y) { return (x == 5 && y >= 17) || (y == 7 && x <= 1) || (y == 11 && x >= 17); };
    for (int x = 1; x <= 17; ++x)
        for (int y = 1; y <= 17; ++y) {
            if (PlayingField(x, y) || entrance(x, y)) continue;
            const float h = 0.35f + 0.1f * static_cast<float>((x * 7 + y * 3) % 3);
            b.Add(*Mesh::Box(Vector3(0.98f, h, 0.98f)), Vector3(static_cast<float>(x), h / 2, static_cast<float>(y)),
                  Quat::Identity(), Vec3::one, (x + y) % 2 ? stone : top);
        }
    return b.Build("border");
}

MeshPtr GateMesh() {
    MeshBuilder b;
    const Color wood = Color::Hex(0x8a5a32);
    for (float side : {-0.45f, 0.45f})
        b.Add(*Mesh::Box(Vector3(0.12f, 0.9f, 0.12f)), Vector3(side, 0.45f, 0), Quat::Identity(), Vec3::one, wood);
    b.Add(*Mesh::Box(Vector3(1.0f, 0.12f, 0.14f)), Vector3(0, 0.9f, 0), Quat::Identity(), Vec3::one, Shade(wood));
    return b.Build("gate");
}

MeshPtr HouseMesh() {
    MeshBuilder b;
    b.Add(*Mesh::Box(Vector3(1.2f, 0.8f, 1.2f)), Vector3(0, 0.4f, 0), Quat::Identity(), Vec3::one, Color::Hex(0xf2e2c4));
    b.Add(*Mesh::Cone(0.95f, 0.7f, 4), Vector3(0, 1.15f, 0), Quat::Euler(0, 45, 0), Vec3::one, Color::Hex(0xc8443a));
    b.Add(*Mesh::Box(Vector3(0.3f, 0.45f, 0.05f)), Vector3(0, 0.23f, -0.61f), Quat::Identity(), Vec3::one,
          Color::Hex(0x6a4028));
    return b.Build("house");
}

}  // namespace

void BoardScenery::Build(GameObject* board, PaintTable& painter, DoorManager& doors, const GameData& data) {
    painter.default_color = data.paint_default;
    painter.tower_color = data.paint_tower;
    painter.update_color = data.paint_update;
    painter.delete_color = data.paint_delete;
    MeshPtr tile = Mesh::Plane(0.96f, 0.96f);
    MaterialPtr grass = parts::Plain(data.paint_default);
    for (int x = 2; x <= 16; ++x)
        for (int y = 2; y <= 16; ++y)
            parts::Part(painter.gameObject(), "tile", tile, grass,
                      Vector3(static_cast<float>(x), 0.01f, static_cast<float>(y)));

    GameObject* ground = parts::Part(board, "ground", Mesh::Plane(19, 19), parts::Plain(Color::Hex(0x4f6b3a)), Vector3(9, 0, 9));
    ground->AddComponent<FloorSurface>();
    parts::Part(board, "border", BorderMesh(), parts::Plain(Color::White()));
    // The roads in from the three entrances.
    MaterialPtr road = parts::Plain(Color::Hex(0xb89a6a));
    for (Vector3 at : {Vector3(5, 0.005f, 17.5f), Vector3(0.5f, 0.005f, 7), Vector3(17.5f, 0.005f, 11)})
        parts::Part(board, "road", Mesh::Plane(at.z == 17.5f ? 1.0f : 2.0f, at.z == 17.5f ? 2.0f : 1.0f), road, at);

    MeshPtr gate = GateMesh();
    MaterialPtr white = parts::Plain(Color::White());
    parts::Part(board, "gate0", gate, white, Vector3(5, 0, 17));
    GameObject* gate1 = parts::Part(board, "gate1", gate, white, Vector3(1, 0, 7));
    gate1->transform()->SetLocalEulerAngles(Vector3(0, 90, 0));
    GameObject* gate2 = parts::Part(board, "gate2", gate, white, Vector3(17, 0, 11));
    gate2->transform()->SetLocalEulerAngles(Vector3(0, 90, 0));
    doors.door1 = gate1->AddComponent<Animator>(DoorController());
    doors.door2 = gate2->AddComponent<Animator>(DoorController());

    parts::Part(board, "house", HouseMesh(), white, Vector3(14, 0, 3));
}

void BoardScenery::BuildCamera() {
    World& world = World::Current();
    GameObject* cam = world.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    auto* camera = cam->AddComponent<Camera>();
    camera->field_of_view = 50;
    camera->background_color = Color::Hex(0x26384a);
    camera->culling_mask = ~(static_cast<int>(LayerMask::GetMask("minimap")) | static_cast<int>(LayerMask::GetMask("nextround")));
    cam->transform()->SetPosition(Vector3(5, 17.5f, -3.0f));
    cam->transform()->LookAt(Vector3(5, 0, 7.6f));

    GameObject* sun = world.CreateObject("Sun");
    auto* light = sun->AddComponent<Light>();
    light->intensity = 1.05f;
    sun->transform()->SetEulerAngles(Vector3(55, -35, 0));
    RenderSettings::ambient_light = Color(0.42f, 0.44f, 0.5f, 1);
}

}  // namespace td
