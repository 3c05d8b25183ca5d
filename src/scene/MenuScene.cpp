/*
 * Puts the menu scene together in code. Register ties Build to the scene's name, and Build then
 * makes the lasting services, the diorama with its camera and light, the birds, and the canvas
 * with title, buttons and panels. The birds come before the title because the menu component is
 * handed a pointer to their control. The helpers share nothing but the world and that pointer.
 */
#include "scene/MenuScene.h"

#include "replay/ReplayMenu.h"

#include "core/GameState.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Light.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "language/LocalizationService.h"
#include "presentation/UICameraAdjustor.h"
#include "scene/AudioRig.h"
#include "models/SceneParts.h"
#include "scene/ComfortParts.h"
#include "scene/Panels.h"
#include "scene/SettingsPanel.h"
#include "screens/UiKit.h"
#include "models/MonsterModels.h"
#include "models/Shapes.h"
#include "models/TowerModels.h"
#include "screens/BirdControl.h"
#include "screens/MainUIManager.h"

namespace td {

namespace {

// The instance checks keep a second visit to the menu from making the services again. The language
// service comes first because the game state applies the saved language when it reads the record.
void BuildServices(World& world) {
    if (!LocalizationService::instanceExists()) world.CreateObject("LocalizationService")->AddComponent<LocalizationService>();
    if (!GameState::instanceExists()) world.CreateObject("GameState")->AddComponent<GameState>();
    AudioRig::EnsureSoundManager(world);
}

// A bird: a round body and two wings that BirdControl flaps.
GameObject* BirdTemplate(World& world) {
    // A template is neither stepped nor drawn itself; it serves as the pattern that Build hands to
    // BirdControl.
    GameObject* bird = world.CreateTemplate("bird");
    MaterialPtr white = parts::Plain(Color::Hex(0xf4f1ea));
    // The scale stretches the sphere along z to a half-length of 0.18 * 1.4 = 0.252, so the beak
    // at z 0.26 sits on its front end.
    parts::Part(bird, "body", Mesh::Sphere(0.18f, 8, 6), white, Vector3(0), Vector3(0.8f, 0.7f, 1.4f));
    parts::Part(bird, "beak", Mesh::Cone(0.05f, 0.12f, 6), parts::Plain(Color::Hex(0xf0a030)), Vector3(0, 0, 0.26f));
    for (const char* side : {"wing_l", "wing_r"}) {
        // The sixth character, after "wing_", tells the sides apart; -1 mirrors the left wing's
        // offsets to negative x.
        const float s = side[5] == 'l' ? -1.0f : 1.0f;
        GameObject* hinge = parts::Node(bird, side, Vector3(0.08f * s, 0.04f, 0));
        // The feathers are shifted by half their 0.42 width, so the inner edge lies on the hinge
        // and turning the hinge swings the wing from its root.
        parts::Part(hinge, "feathers", Mesh::Box(Vector3(0.42f, 0.03f, 0.2f)), white, Vector3(0.21f * s, 0, 0));
    }
    return bird;
}

void BuildDiorama(World& world) {
    GameObject* cam = world.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    auto* camera = cam->AddComponent<Camera>();
    camera->field_of_view = 45;
    camera->background_color = Color::Hex(0x8ec9ee);
    // Looking past the diorama's left side: it stands right of the middle, the buttons left.
    cam->transform()->SetPosition(Vector3(-2.6f, 3.2f, -9));
    // The target shares the camera's x, so the view does not turn sideways; it only tilts down by
    // 1.8 over a distance of 9, about 11 degrees.
    cam->transform()->LookAt(Vector3(-2.6f, 1.4f, 0));
    AudioRig::ListenAt(cam);

    GameObject* sun = world.CreateObject("Sun");
    sun->AddComponent<Light>()->intensity = 1.1f;
    sun->transform()->SetEulerAngles(Vector3(50, -30, 0));
    // This is a static setting, not part of an object in this world, unlike the sun above.
    RenderSettings::ambient_light = Color(0.5f, 0.52f, 0.58f, 1);

    GameObject* stage = world.CreateObject("stage");
    parts::Part(stage, "ground", Shapes::Disc(12, 48), parts::Plain(Color::Hex(0x6fae5a)));
    // The slab is 0.02 thick and centred at y 0.01, so it rests on the ground with its top just
    // above it and the two surfaces do not flicker. It runs from z -3.5 to 5.5, which takes in all
    // three monsters.
    parts::Part(stage, "road", Mesh::Box(Vector3(1.1f, 0.02f, 9)), parts::Plain(Color::Hex(0xd9c27a)),
                Vector3(0.6f, 0.01f, 1), Vector3(1));
    // Towers of a few families along the road, and monsters walking it.
    const std::pair<int, Vector3> towers[] = {{9, Vector3(-1.6f, 0, 0.5f)},   {19, Vector3(2.6f, 0, 1.5f)},
                                              {31, Vector3(-2.8f, 0, 2.8f)},  {26, Vector3(3.4f, 0, -1.2f)},
                                              {104, Vector3(-3.6f, 0, -0.8f)}};
    for (auto [kind, at] : towers) {
        // Place, scale and turn go on a holder, so they apply to the whole model built beneath it.
        // The half turn points its local +z at the camera, which stands at z -9.
        GameObject* holder = parts::Node(stage, "tower", at);
        holder->transform()->SetLocalScale(Vector3(1.4f));
        holder->transform()->SetLocalEulerAngles(Vector3(0, 180, 0));
        BuildTowerModel(world, holder->transform(), kind);
    }
    const std::pair<MonsterKind, Vector3> monsters[] = {{MonsterKind::Bear, Vector3(0.5f, 0, -1.5f)},
                                                        {MonsterKind::Bunny, Vector3(0.8f, 0, 0.6f)},
                                                        {MonsterKind::Cat, Vector3(0.4f, 0, 2.4f)}};
    for (auto [kind, at] : monsters) {
        GameObject* body = MonsterModels::BuildBody(world, stage->transform(), kind);
        body->transform()->SetLocalPosition(at);
        body->transform()->SetLocalScale(Vector3(1.6f));
        body->transform()->SetLocalEulerAngles(Vector3(0, 180, 0));
        // The animator is looked up through the body's children; a body without one is simply left
        // as built.
        if (Animator* anim = body->GetComponentInChildren<Animator>()) anim->SetInteger("animation", 1);
    }
}

// Builds the canvas first, since the title, the settings and the prompt all hang from it. `birds`
// must already exist, as the menu keeps the pointer.
void BuildTitle(World& world, BirdControl* birds) {
    GameObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    canvas->AddComponent<UICameraAdjustor>();  // wide screens match the height, narrow ones the width
    canvas->AddComponent<RectTransform>();

    GameObject* title = UiKit::Stretched(canvas, "MainUIManager");
    // Added before its buttons exist; the three button pointers are filled in below as each one is
    // made.
    auto* menu = title->AddComponent<MainUIManager>();
    menu->birdControl = birds;
    GameObject* board = UiKit::Panel(title, "title", Vector2(0.5f, 1), Vector2(720, 150), Vector2(0, -110));
    UiKit::Frame(board, Vector2(720, 150), Color(0.08f, 0.1f, 0.14f, 0.72f), Color(1, 0.82f, 0.3f, 0.8f));
    // The last argument is a text key, not the words to show; the same holds for the tagline and
    // the buttons.
    Text* name = UiKit::KeyLabel(board, "name", Vector2(0.5f, 1), Vector2(680, 80), Vector2(0, -52), 54, "menu_title");
    name->font_style = FontStyle::Bold;
    name->color = Color::Hex(0xffd24a);
    UiKit::KeyLabel(board, "tagline", Vector2(0.5f, 0), Vector2(680, 40), Vector2(0, 30), 22, "menu_tagline");

    // Anchored to the left edge at mid-height, so the buttons stay clear of the diorama on the
    // right whatever the screen's width.
    GameObject* column = UiKit::Panel(title, "buttons", Vector2(0, 0.5f), Vector2(300, 230), Vector2(210, -90));
    // Offsets run from the column's top edge to each button's centre: Play covers 0 to 66,
    // Settings 84 to 140 and Quit 154 to 210, inside the column's 230. A taller button means
    // moving those below it.
    menu->btn_play = UiKit::IconKeyButton(column, "btn_play", Vector2(0.5f, 1), Vector2(280, 66), Vector2(0, -33), UiKit::kGo,
                                          UiIcon::Play, "menu_play", 28);
    menu->btn_set = UiKit::IconKeyButton(column, "btn_set", Vector2(0.5f, 1), Vector2(280, 56), Vector2(0, -112),
                                         UiKit::kPlain, UiIcon::Menu, "menu_settings", 22);
    menu->btn_quit = UiKit::IconKeyButton(column, "btn_quit", Vector2(0.5f, 1), Vector2(280, 56), Vector2(0, -182),
                                          UiKit::kStop, UiIcon::Close, "menu_quit", 22);

    // Hangs from the canvas beside the title, not under it. Keep it between the title and the
    // prompt, since the prompt has to lie over it.
    SettingsPanel::Build(canvas, /*in_run=*/false);
    // Over the settings: what the title has to say about the save.
    Panels::BuildPrompt(canvas);
}

}  // namespace

void MenuScene::Register(World& world) { world.RegisterScene(kName, &MenuScene::Build); }

// The services go first so that the later steps can count on language, game state and sound being
// there.
void MenuScene::Build(World& world) {
    BuildServices(world);
    BuildDiorama(world);
    auto* birds = world.CreateObject("birds")->AddComponent<BirdControl>();
    // The template is set after the component is added, so BirdControl does not hold it before
    // this line.
    birds->bird = BirdTemplate(world);
    BuildTitle(world, birds);
    ComfortParts::BuildMenu(world);
    ReplayMenu::Build(world);
}

}  // namespace td
