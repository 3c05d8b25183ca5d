// The test scene, built from the layout table.
#include "app/TestScene.h"

#include "app/TestSceneLayout.h"
#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/Layers.h"
#include "engine/Light.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace td {

namespace {

using namespace test_scene;

// `size` sets the width and the radius is half of it, so the blue sphere's 1.4 gives radius 0.7,
// the same as the height of its centre, and it rests on y = 0. The capsule is passed twice `size`,
// so the white one's 0.8 becomes 1.6 and its centre at 0.8 puts it on the floor too.
MeshPtr ShapeMesh(Shape shape, float size) {
    float r = size * 0.5f;
    switch (shape) {
        case Shape::Cube: return Mesh::Cube(size);
        case Shape::Sphere: return Mesh::Sphere(r, 16, 10);
        case Shape::Cylinder: return Mesh::Cylinder(r, size, 16);
        case Shape::Cone: return Mesh::Cone(r, size, 16);
        case Shape::Capsule: return Mesh::Capsule(r, size * 2.0f, 12, 3);
    }
    // Reached only by a value outside the enumerators. With no default case above, a compiler can
    // still warn when a new Shape is left out.
    return Mesh::Cube(size);
}

// Each call makes a material of its own, so the floor can add a texture and the crystal an
// emission colour without changing other objects.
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
    // Point filtering keeps the edges between the four texels hard; blending would smear the
    // checker.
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
    // Every layer but "nextround", so the preview bunny stays out of the main view. The layer name
    // must be defined before this runs, which BuildTestScene sees to.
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
    // A static setting, not part of the Sun object, so it outlasts this function and is not tied
    // to `world`.
    RenderSettings::ambient_light = Color(0.38f, 0.40f, 0.46f);
}

void AddFloor(World& world) {
    GameObject* obj = world.CreateObject("Floor");
    auto mat = Lit(kFloorColor);
    mat->SetMainTexture(FloorTiles());
    // The texture is two squares wide, so it repeats half as often as the floor has units: 14 *
    // 0.5 = 7 repeats, or 14 squares of one unit per side.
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
    // So few divisions (4 and 2, against 16 and 10 for the sphere prop) leave large flat facets.
    // The scale above makes the unit-wide shape 0.7 wide and 1.3 tall.
    crystal->AddComponent<MeshRenderer>(Mesh::Sphere(0.5f, 4, 2), glow);
}

void AddBurst(World& world) {
    GameObject* obj = world.CreateObject("Burst");
    obj->transform()->SetPosition(kBurstPosition);
    auto* ps = obj->AddComponent<ParticleSystem>();
    ps->looping = false;
    ps->duration = 2.0f;
    // No steady stream: all particles come from the one burst at time 0, and without looping it
    // does not repeat.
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
    // A fixed seed keeps the burst's random speeds, sizes and lifetimes the same from run to run.
    ps->random_seed = 7;
}

// A little bunny on the "nextround" layer, seen by its own camera into a picture.
TexturePtr AddPreview(World& world) {
    // BuildTestScene has already defined this name; the call here is for its index, which must
    // match the bit the main camera leaves out.
    int layer = LayerMask::Define("nextround");
    Color fur(0.95f, 0.85f, 0.75f), pink(0.95f, 0.55f, 0.65f);
    MeshPtr sphere = Mesh::Sphere(0.5f, 12, 8), capsule = Mesh::Capsule(0.5f, 2.0f, 8, 2);
    MeshBuilder b;
    b.Add(*sphere, {0, 0.45f, 0}, Quat::Identity(), {0.9f, 0.8f, 0.9f}, fur);
    b.Add(*sphere, {0, 1.05f, 0.1f}, Quat::Identity(), Vector3(0.6f), fur);
    b.Add(*capsule, {-0.14f, 1.55f, 0.05f}, Quat::Euler(0, 0, 12), {0.12f, 0.3f, 0.08f}, pink);
    b.Add(*capsule, {0.14f, 1.55f, 0.05f}, Quat::Euler(0, 0, -12), {0.12f, 0.3f, 0.08f}, pink);
    for (float x : {-0.12f, 0.12f}) b.Add(*sphere, {x, 1.12f, 0.37f}, Quat::Identity(), Vector3(0.09f), Color(0.1f, 0.08f, 0.1f));
    b.Add(*sphere, {0, 1.0f, 0.4f}, Quat::Identity(), Vector3(0.07f), pink);
    GameObject* model = world.CreateObject("Preview bunny");
    model->layer = layer;
    model->transform()->SetPosition(kPreviewModelPosition);
    // The eyes and nose sit on the +z side while the camera stands at -z, so 180 degrees would
    // face it squarely; 200 turns the head slightly aside.
    model->transform()->SetEulerAngles({0, 200, 0});
    // The parts carry their own colours in the one merged mesh, so the material stays white to
    // leave them untinted.
    model->AddComponent<MeshRenderer>(b.Build("bunny"), Lit(Color::White()));

    auto picture = std::make_shared<Texture2D>(int(kPreviewRect.width), int(kPreviewRect.height), "next round");
    picture->render_target = true;
    GameObject* camObj = world.CreateObject("Next round camera");
    camObj->transform()->SetPosition(kPreviewModelPosition + Vector3(0, 1.5f, -4.0f));
    camObj->transform()->LookAt(kPreviewModelPosition + Vector3(0, 0.95f, 0));
    auto* cam = camObj->AddComponent<Camera>();
    cam->field_of_view = 35;
    // Only the bunny's layer, so the picture shows no floor, props or burst.
    cam->culling_mask = 1 << layer;
    cam->background_color = kPreviewBackground;
    cam->target_texture = picture;
    return picture;
}

// Lays `r` (canvas pixels at the reference size) out against the corner `anchor` of the
// parent `within`, so it keeps to that corner on screens of other shapes.
RectTransform* Place(GameObject* obj, const Rect& r, Vector2 anchor, const Rect& within) {
    // `r` and `within` must both be measured from the canvas's bottom-left, even for a nested
    // object. Pivot and anchor are the same corner, so the offset runs from corner to corner: the
    // dialog's top right (1116, 620) against the screen's (1136, 640) gives (-20, -20), and the
    // English label inside the dialog gets (20, 95) from the bottom left.
    auto* rt = obj->AddComponent<RectTransform>();
    rt->pivot = anchor;
    Vector2 corner{r.x + r.width * anchor.x, r.y + r.height * anchor.y};
    Vector2 parentCorner{within.x + within.width * anchor.x, within.y + within.height * anchor.y};
    rt->SetAnchor(anchor, {r.width, r.height}, corner - parentCorner);
    return rt;
}

void AddLabel(World& world, GameObject* dialog, const Rect& r, const char* text, const char* font) {
    GameObject* obj = world.CreateObject(font, dialog->transform());
    Place(obj, r, {0, 0}, kDialogRect);
    auto* label = obj->AddComponent<Text>();
    label->text = text;
    label->font = font;
    label->font_size = 30;
    label->alignment = TextAnchor::MiddleCenter;
    label->color = kTextColor;
}

void AddUi(World& world, const TexturePtr& preview) {
    GameObject* canvasObj = world.CreateObject("Canvas");
    canvasObj->layer = LayerMask::UI;
    canvasObj->AddComponent<Canvas>();
    // Screens narrower than the reference fit its width, wider ones its height.
    bool narrow = float(Screen::width()) * 640.0f < float(Screen::height()) * 1136.0f;
    // 0 matches the width and 1 the height. A 1024 x 768 screen gives 655360 < 872448, so it
    // counts as narrow and fits the width. The choice is made once, from the screen's size while
    // the scene is built.
    canvasObj->AddComponent<CanvasScaler>()->match_width_or_height = narrow ? 0.0f : 1.0f;
    const Rect screen{0, 0, 1136, 640};

    GameObject* dialog = world.CreateObject("Dialog", canvasObj->transform());
    Place(dialog, kDialogRect, {1, 1}, screen);
    dialog->AddComponent<Image>()->color = kDialogColor;
    AddLabel(world, dialog, kEnglishRect, kEnglishText, Font::kDefault);
    AddLabel(world, dialog, kChineseRect, kChineseText, Font::kChinese);

    GameObject* frame = world.CreateObject("Next round", canvasObj->transform());
    Place(frame, kPreviewRect, {0, 1}, screen);
    frame->AddComponent<RawImage>()->texture = preview;
}

}  // namespace

// Adds to whatever `world` already holds and clears nothing, so a second call would double every
// object.
void BuildTestScene(World& world) {
    // Must come before AddCamera, whose mask looks the layer up by name.
    LayerMask::Define("nextround");
    AddCamera(world);
    AddLight(world);
    AddFloor(world);
    AddProps(world);
    AddBurst(world);
    // The argument is evaluated first, so the preview's camera and picture exist before the canvas
    // that shows the picture.
    AddUi(world, AddPreview(world));
}

}  // namespace td
