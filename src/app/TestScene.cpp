// The test scene, built from the layout table.
#include "app/TestScene.h"

#include "app/TestSceneLayout.h"
#include "engine/Camera.h"
#include "engine/Layers.h"
#include "engine/Light.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/World.h"

namespace td {

namespace {

using namespace test_scene;

MeshPtr ShapeMesh(Shape shape, float size) {
    float r = size * 0.5f;
    switch (shape) {
        case Shape::Cube: return Mesh::Cube(size);
        case Shape::Sphere: return Mesh::Sphere(r, 16, 10);
        case Shape::Cylinder: return Mesh::Cylinder(r, size, 16);
        case Shape::Cone: return Mesh::Cone(r, size, 16);
        case Shape::Capsule: return Mesh::Capsule(r, size * 2.0f, 12, 3);
    }
    return Mesh::Cube(size);
}

MaterialPtr Lit(Color c) {
    auto m = std::make_shared<Material>("Standard");
    m->SetColor("_Color", c);
    return m;
}

// Two greens in a checker, one square per board cell.
TexturePtr FloorTiles() {
    auto t = std::make_shared<Texture2D>(2, 2, "floor tiles");
    t->SetPixel(0, 0, Color(1, 1, 1));
    t->SetPixel(1, 1, Color(1, 1, 1));
    t->SetPixel(1, 0, Color(0.86f, 0.9f, 0.86f));
    t->SetPixel(0, 1, Color(0.86f, 0.9f, 0.86f));
    t->filter = FilterMode::Point;
    t->Apply();
    return t;
}

void AddCamera(World& world) {
    GameObject* obj = world.CreateObject("Main Camera");
    obj->tag = "MainCamera";
    obj->transform()->SetPosition(kCameraPosition);
    obj->transform()->LookAt(kCameraTarget);
    auto* cam = obj->AddComponent<Camera>();
    cam->field_of_view = kFieldOfView;
    cam->background_color = kSky;
    cam->culling_mask = ~static_cast<int>(LayerMask::GetMask("nextround"));
    auto bloom = std::make_shared<Material>("Bloom");
    bloom->SetFloat("_Threshold", 0.95f);
    cam->post_effect = bloom;
}

void AddLight(World& world) {
    GameObject* obj = world.CreateObject("Sun");
    obj->transform()->SetEulerAngles({50, -40, 0});
    auto* sun = obj->AddComponent<Light>();
    sun->color = Color(1.0f, 0.96f, 0.88f);
    sun->intensity = 0.85f;
    RenderSettings::ambient_light = Color(0.38f, 0.40f, 0.46f);
}

void AddFloor(World& world) {
    GameObject* obj = world.CreateObject("Floor");
    auto mat = Lit(kFloorColor);
    mat->SetMainTexture(FloorTiles());
    mat->SetVector("_MainTex_ST", Vector4(kFloorSize * 0.5f, kFloorSize * 0.5f, 0, 0));
    obj->AddComponent<MeshRenderer>(Mesh::Plane(kFloorSize, kFloorSize), mat);
}

void AddProps(World& world) {
    for (const Prop& p : kProps) {
        GameObject* obj = world.CreateObject(p.name);
        obj->transform()->SetPosition(p.position);
        obj->AddComponent<MeshRenderer>(ShapeMesh(p.shape, p.size), Lit(p.color));
    }
    GameObject* crystal = world.CreateObject("Crystal");
    crystal->transform()->SetPosition(kCrystalPosition);
    crystal->transform()->SetLocalScale({0.7f, 1.3f, 0.7f});
    crystal->transform()->SetEulerAngles({0, 30, 0});
    auto glow = Lit(Color(0.3f, 0.8f, 1.0f));
    glow->SetColor("_EmissionColor", kCrystalGlow);
    crystal->AddComponent<MeshRenderer>(Mesh::Sphere(0.5f, 4, 2), glow);
}

void AddBurst(World& world) {
    GameObject* obj = world.CreateObject("Burst");
    obj->transform()->SetPosition(kBurstPosition);
    auto* ps = obj->AddComponent<ParticleSystem>();
    ps->looping = false;
    ps->duration = 2.0f;
    ps->rate_over_time = 0;
    ps->bursts = {{0.0f, kBurstCount}};
    ps->shape = ParticleShape::Hemisphere;
    ps->shape_radius = 0.2f;
    ps->start_speed = {1.0f, 3.0f};
    ps->start_lifetime = {1.2f, 1.8f};
    ps->start_size = {0.25f, 0.4f};
    ps->start_color = kBurstColor;
    ps->start_color_max = Color(1.0f, 0.6f, 0.1f);
    ps->gravity_modifier = 0.3f;
    ps->color_over_lifetime = {Color(1, 1, 1, 1), Color(1, 0.5f, 0.3f, 0)};
    ps->size_over_lifetime_end = 0.5f;
    ps->random_seed = 7;
}

}  // namespace

void BuildTestScene(World& world) {
    LayerMask::Define("nextround");
    AddCamera(world);
    AddLight(world);
    AddFloor(world);
    AddProps(world);
    AddBurst(world);
}

}  // namespace td
