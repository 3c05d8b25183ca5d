#include "scene/BoardScenery.h"

#include "board/CreateFloor.h"
#include "board/DoorManager.h"
#include "board/PaintTable.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Layers.h"
#include "engine/Light.h"
#include "engine/World.h"
#include "engine/ui/FloorSurface.h"
#include "presentation/BloomRenderer.h"
#include "models/ArtKit.h"
#include "models/BoardModels.h"
#include "presentation/CameraFit.h"
#include "presentation/CameraZoom.h"
#include "models/FloorArt.h"
#include "presentation/HideClearTiles.h"
#include "data/Palette.h"

namespace td {

namespace {

constexpr int kFieldLo = 2, kFieldHi = 16;  // the playing field's cells, both ways

}  // namespace

void BoardScenery::Build(GameObject* board, PaintTable& painter, DoorManager& doors) {
    World& world = World::Current();
    Transform* parent = board->transform();
    const Palette& pal = Palette::Get();

    // The floor picture: laid on the first frame from its 225 tiles, the holder scaled by a half
    // so tile (r, c) at local (2 c, 0, 2 (14 - r)) covers cell (2 + c, 16 - r).
    FloorArt::Register();
    GameObject* picture = ArtKit::Node(world, parent, "floor_picture", Vector3(kFieldLo, 0, kFieldLo), Quat::Identity(), Vector3(0.5f));
    auto* layout = picture->AddComponent<CreateFloor>();
    GameObject* tiles = world.CreateTemplate("floor_tile");
    layout->floor = FloorArt::BuildTileTemplate(world, tiles->transform());

    // The painter's tiles float just over the picture, see-through until a highlight tints them.
    painter.default_color = pal.highlight_default;
    painter.tower_color = pal.highlight_tower;
    painter.update_color = pal.highlight_update;
    painter.delete_color = pal.highlight_delete;
    for (int x = kFieldLo; x <= kFieldHi; ++x)
        for (int y = kFieldLo; y <= kFieldHi; ++y)
            FloorArt::BuildHighlightTile(world, painter.transform())
                ->transform()
                ->SetLocalPosition(Vector3(static_cast<float>(x), 0.06f, static_cast<float>(y)));
    painter.gameObject()->AddComponent<HideClearTiles>();

    // Taps land on the board's ground plane; the meadow and frame around it are only looks.
    board->world()->CreateObject("ground", parent)->AddComponent<FloorSurface>();
    BoardModels::BuildBorder(world, parent);
    doors.door1 = BoardModels::BuildDoor(world, parent, "door1", Vector2(0, 7), +1)->GetComponent<Animator>();
    doors.door2 = BoardModels::BuildDoor(world, parent, "door2", Vector2(18, 11), -1)->GetComponent<Animator>();
    BoardModels::BuildEndMarker(world, parent, Vector2(14, 3));
}

void BoardScenery::BuildCamera() {
    World& world = World::Current();
    GameObject* cam = world.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    auto* camera = cam->AddComponent<Camera>();
    camera->field_of_view = kFieldOfView;
    camera->background_color = Color::Hex(0x9fd4ea);
    camera->culling_mask = ~(static_cast<int>(LayerMask::GetMask("minimap")) | static_cast<int>(LayerMask::GetMask("nextround")) |
                             static_cast<int>(LayerMask::GetMask("portrait")));
    cam->transform()->SetPosition(kCameraStart);
    cam->transform()->SetEulerAngles(Vector3(kCameraPitch, 0, 0));
    // Narrow screens widen the view so the field still fits across.
    cam->AddComponent<CameraFit>()->design_aspect = 1136.0f / 640.0f;
    // The wheel, a pinch and + / - bring the board closer.
    cam->AddComponent<CameraZoom>();
    // A soft glow on lamps, crystals and blasts only (the sunlit lawn stays below the threshold),
    // blurred at a quarter size in two rounds: the software renderer pays for every full pass.
    auto* bloom = cam->AddComponent<BloomRenderer>();
    bloom->m_threshold = 0.82f;
    bloom->m_downSample = 4;
    bloom->m_iterations = 2;
    bloom->m_blurSpread = 0.8f;

    GameObject* sun = world.CreateObject("Sun");
    auto* light = sun->AddComponent<Light>();
    light->color = Color::Hex(0xfff1dc);
    light->intensity = 0.9f;
    sun->transform()->SetEulerAngles(Vector3(52, -35, 0));
    RenderSettings::ambient_light = Color(0.5f, 0.52f, 0.58f, 1);
}

}  // namespace td
