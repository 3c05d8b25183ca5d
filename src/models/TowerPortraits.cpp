#include "models/TowerPortraits.h"

#include "data/Palette.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/MeshRenderer.h"
#include "engine/Transform.h"
#include "models/SceneParts.h"
#include "models/TowerModels.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace td {

namespace {

// Far under the board, where nothing else stands; one stand every few units.
constexpr Vector3 kStudio{0, -400, 0};
constexpr float kStandGap = 6;
constexpr float kPortraitFov = 25;

bool HasPortrait(NodeDef kind) { return kind == NodeDef::RockTower || TowerBaseKind(kind) != NodeDef::None; }

std::vector<NodeDef> PortraitKinds() {
    std::vector<NodeDef> kinds;
    for (NodeDef base : kTowerBaseKinds)
        for (int tier = 0; tier < 3; ++tier) kinds.push_back(static_cast<NodeDef>(ToInt(base) + tier));
    kinds.push_back(NodeDef::RockTower);
    return kinds;
}

}  // namespace

TexturePtr TowerPortraits::Of(NodeDef kind) {
    if (!HasPortrait(kind)) return nullptr;
    // Kept for the whole run of the program, so templates and screens built at any time share them.
    static std::map<NodeDef, TexturePtr> made;
    TexturePtr& t = made[kind];
    if (!t) {
        t = std::make_shared<Texture2D>(kPixels, kPixels, "portrait " + NodeDefName(kind));
        t->render_target = true;
        t->wrap = WrapMode::Clamp;
    }
    return t;
}

Color TowerPortraits::FamilyColor(NodeDef kind) { return Palette::Get().Family(ToInt(kind)).card; }

void TowerPortraits::Build(World& world) {
    if (!world.drawn()) return;
    const int layer = LayerMask::Define(kLayer);
    GameObject* studio = world.CreateObject("portrait_studio");
    studio->transform()->SetPosition(kStudio);
    auto* self = studio->AddComponent<TowerPortraits>();
    self->built_at = world.framesRendered();
    float x = 0;
    for (NodeDef kind : PortraitKinds()) {
        GameObject* stand = parts::Node(studio, NodeDefName(kind), Vector3(x, 0, 0));
        x += kStandGap;
        // Three-quarters from the front and a little above, as the board shows it.
        stand->transform()->SetEulerAngles(Vector3(0, 200, 0));
        const TowerModel m = BuildTowerModel(world, stand->transform(), ToInt(kind));
        if (m.minimap) world.DestroyImmediate(m.minimap);
        parts::SetLayer(stand, layer);
        // Framed on the model itself, so a flat mine fills its picture as a tall tower does.
        Vector3 lo(1e9f), hi(-1e9f);
        for (MeshRenderer* r : m.model ? m.model->GetComponentsInChildren<MeshRenderer>() : std::vector<MeshRenderer*>{}) {
            const Bounds b = r->bounds();
            lo = glm::min(lo, b.min());
            hi = glm::max(hi, b.max());
        }
        const Vector3 base = stand->transform()->position();
        const bool framed = lo.x <= hi.x;
        const Vector3 centre = framed ? (lo + hi) * 0.5f : base + Vector3(0, 0.45f, 0);
        const Vector3 size = hi - lo;
        const float half = framed ? std::max(0.3f, 0.5f * std::max({size.x, size.y, size.z})) : 0.55f;
        const float distance = half / std::tan(kPortraitFov * 0.5f * Mathf::Deg2Rad) * 1.1f;
        GameObject* cam = parts::Node(studio, "camera " + NodeDefName(kind));
        cam->transform()->SetPosition(centre + glm::normalize(Vector3(0, 0.42f, -1)) * distance);
        cam->transform()->LookAt(centre);
        auto* camera = cam->AddComponent<Camera>();
        camera->field_of_view = kPortraitFov;
        camera->culling_mask = 1 << layer;
        const Color c = FamilyColor(kind);
        camera->background_color = Color(c.r * 0.55f + 0.08f, c.g * 0.55f + 0.08f, c.b * 0.55f + 0.1f, 1);
        camera->target_texture = Of(kind);
        camera->depth = -20;
        self->cameras.push_back(camera);
    }
}

void TowerPortraits::LateUpdate() {
    // The pictures were drawn in an earlier frame: nothing here needs drawing again.
    if (gameObject()->world()->framesRendered() <= built_at) return;
    for (Camera* c : cameras) c->SetEnabled(false);
    gameObject()->SetActive(false);
}

}  // namespace td
