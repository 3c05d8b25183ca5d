#include "presentation/PlacementPreview.h"

#include "board/Player.h"
#include "characters/towers/ChrP1.h"
#include "core/GameState.h"
#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FloorSurface.h"
#include "interaction/CardBase.h"
#include "interaction/ClickFloor.h"
#include "interaction/StarRule.h"
#include "presentation/ComfortPalette.h"
#include "presentation/RoutePreview.h"

namespace td {

namespace {

// The selected tower or rock card's kind while the floor waits for its tap, else Empty.
NodeDef SelectedKind() {
    GameState* gs = GameState::Instance.get();
    if (!gs || gs->click_floor_bhv != ClickFloorBehavior::AddItem) return NodeDef::Empty;
    GameObject* obj = gs->select_card.get();
    CardBase* card = obj && !obj->IsDestroying() ? obj->GetComponent<CardBase>() : nullptr;
    if (!card || !card->active) return NodeDef::Empty;
    const int v = ToInt(card->tower_def);
    return v >= 9 && v <= ToInt(NodeDef::RockTower) ? card->tower_def : NodeDef::Empty;
}

// The model the board would build for a card of `def` (the tier its star gives).
GameObject* ModelOf(NodeDef def) {
    Player* player = Player::Instance.get();
    return player ? player->GetMonsterPrefab(Player::GetMonsterCardDef(def, Player::GetTowerTowerRarity(def))) : nullptr;
}

// Copies the visible meshes of `from` (a template) under `to`, nothing that acts.
void CopyMeshes(World& world, const GameObject* from, GameObject* to, const MaterialPtr& mat) {
    if (const MeshRenderer* r = from->GetComponent<MeshRenderer>(); r && r->mesh) to->AddComponent<MeshRenderer>(r->mesh, mat);
    for (Transform* child : from->transform()->children()) {
        const GameObject* c = child->gameObject();
        if (!c->activeSelf()) continue;
        GameObject* copy = world.CreateObject(c->name, to->transform());
        copy->layer = c->layer;
        copy->transform()->SetLocalPosition(child->localPosition());
        copy->transform()->SetLocalRotation(child->localRotation());
        copy->transform()->SetLocalScale(child->localScale());
        CopyMeshes(world, c, copy, mat);
    }
}

MaterialPtr SeeThrough(Color c, bool lit) {
    auto m = std::make_shared<Material>(lit ? "Transparent" : "Unlit/Transparent");
    m->SetColor("_Color", c);
    return m;
}

const Color kGhost = Color(0.75f, 0.92f, 1.0f, 0.6f);
const Color kGhostBlocked = Color(1.0f, 0.35f, 0.3f, 0.6f);
const Color kRim = Color(1.0f, 1.0f, 1.0f, 0.8f);

}  // namespace

float PlacementPreview::RangeOf(NodeDef def) {
    if (def == NodeDef::RockTower) return 0;
    GameObject* model = ModelOf(def);
    const ChrP1* tower = model ? model->GetComponent<ChrP1>() : nullptr;
    // Level 1 at an odd star (every card's star): the base range, plus the half cell the stat
    // update adds.
    return tower ? tower->base_attack_range + 0.5f : 0;
}

void PlacementPreview::Start() {
    World& world = World::Current();
    ghost_mat_ = SeeThrough(kGhost, true);
    marker_mat_ = SeeThrough(ComfortPalette::Allowed(), false);
    disc_mat_ = SeeThrough(ComfortPalette::Range(), false);
    palette_version_ = ComfortPalette::Version();
    marker_ = world.CreateObject("placement_marker", transform());
    marker_->AddComponent<MeshRenderer>(Mesh::Plane(0.96f, 0.96f), marker_mat_);
    cross_ = world.CreateObject("cross", marker_->transform());
    static MeshPtr bar = Mesh::Box(Vector3(1.1f, 0.02f, 0.12f));
    for (float angle : {45.0f, -45.0f}) {
        GameObject* b = world.CreateObject("bar", cross_->transform());
        b->transform()->SetLocalEulerAngles(Vector3(0, angle, 0));
        b->AddComponent<MeshRenderer>(bar, marker_mat_);
    }
    disc_ = world.CreateObject("range_disc", transform());
    disc_->AddComponent<MeshRenderer>(Mesh::Cylinder(0.5f, 1.0f, 40), disc_mat_);
    // A bright rim, so the edge of the range reads on any floor.
    GameObject* rim = world.CreateObject("rim", disc_->transform());
    rim->transform()->SetLocalScale(Vector3(1, 0.5f, 1));
    rim->AddComponent<MeshRenderer>(Mesh::Torus(0.5f, 0.012f, 48, 4), SeeThrough(kRim, false));
    Hide();
}

void PlacementPreview::Update() {
    // A new palette reaches the marks on the board at once.
    if (palette_version_ != ComfortPalette::Version()) {
        palette_version_ = ComfortPalette::Version();
        Paint(verdict_.blocked);
    }
    // Nobody points at anything in a headless run; ShowAt is still there for the tests.
    if (Application::isHeadless()) return;
    const Vector2 pointer = Input::mousePosition();
    Camera* cam = Camera::main();
    const FloorSurface* floor = World::Current().FindObjectOfType<FloorSurface>();
    float d = 0;
    if (SelectedKind() == NodeDef::Empty || !cam || !floor || EventSystem::IsPointerOverUI(pointer) ||
        !floor->Raycast(cam->ScreenPointToRay(pointer), d)) {
        if (verdict_.shown || hover_x_ >= 0) Hide();
        return;
    }
    // The floor's own tap rule, so the ghost stands where the tap would build.
    const Vector3 at = cam->ScreenPointToRay(pointer).GetPoint(d);
    const float fx = at.x + 4.5f, fz = at.z + 0.5f;
    const int x = static_cast<int>(fx), y = static_cast<int>(fz);
    if (fx < 0 || fz < 0 || x > 18 || y > 18) {
        Hide();
        return;
    }
    if (x != hover_x_ || y != hover_y_ || !verdict_.shown || ghost_def_ != SelectedKind()) ShowAt(x, y);
}

PlacementPreview::Verdict PlacementPreview::ShowAt(int x, int y) {
    const NodeDef def = SelectedKind();
    const AStarNode* cell = Player::BoardNode(x, y);
    // Empty cells take a tower; a tower cell would be replaced; the special cells take nothing.
    if (def == NodeDef::Empty || !cell || (cell->value != NodeDef::Empty && !StarRule::HoldsTower(cell->value))) {
        Hide();
        return verdict_;
    }
    hover_x_ = x, hover_y_ = y;
    verdict_.shown = true;
    verdict_.blocked = !StarRule::IsMine(def) && !ClickFloor::PathStaysOpen(x, y);
    verdict_.range = RangeOf(def);

    const Vector3 local(static_cast<float>(x), 0, static_cast<float>(y));
    if (GameObject* ghost = GhostOf(def)) {
        ghost->SetActive(true);
        ghost->transform()->SetLocalPosition(local);
    }
    marker_->SetActive(true);
    marker_->transform()->SetLocalPosition(local + Vector3(0, 0.08f, 0));
    cross_->SetActive(verdict_.blocked);
    disc_->SetActive(verdict_.range > 0);
    disc_->transform()->SetLocalPosition(local + Vector3(0, 0.07f, 0));
    disc_->transform()->SetLocalScale(Vector3(2 * verdict_.range, 0.01f, 2 * verdict_.range));
    Paint(verdict_.blocked);
    // A mine leaves every route as it is; anything else shows the routes it would leave.
    if (RoutePreview* routes = RoutePreview::Instance.get()) {
        if (StarRule::IsMine(def) || verdict_.blocked)
            routes->ClearWhatIf();
        else
            routes->SetWhatIf(x, y);
    }
    return verdict_;
}

void PlacementPreview::Hide() {
    verdict_ = Verdict{};
    hover_x_ = hover_y_ = -1;
    if (marker_) marker_->SetActive(false);
    if (disc_) disc_->SetActive(false);
    if (ghost_) ghost_->SetActive(false);
    if (RoutePreview* routes = RoutePreview::Instance.get()) routes->ClearWhatIf();
}

GameObject* PlacementPreview::GhostOf(NodeDef def) {
    if (ghost_ && ghost_def_ == def) return ghost_.get();
    World& world = World::Current();
    if (ghost_) world.Destroy(ghost_.get());
    ghost_.reset();
    ghost_def_ = def;
    GameObject* model = ModelOf(def);
    if (!model) return nullptr;
    GameObject* ghost = world.CreateObject("placement_ghost", transform());
    ghost->transform()->SetLocalRotation(model->transform()->localRotation());
    ghost->transform()->SetLocalScale(model->transform()->localScale());
    CopyMeshes(world, model, ghost, ghost_mat_);
    ghost_ = ghost;
    return ghost;
}

void PlacementPreview::Paint(bool blocked) {
    ghost_mat_->SetColor("_Color", blocked ? kGhostBlocked : kGhost);
    marker_mat_->SetColor("_Color", blocked ? ComfortPalette::Blocked() : ComfortPalette::Allowed());
    disc_mat_->SetColor("_Color", ComfortPalette::Range());
}

}  // namespace td
