/*
 * Lays out art models in a world and aims a camera and a sun at them. A table maps each scene name
 * to a builder, which places its models through one of the layout functions and then calls Stage
 * for the view; Names reads the table's keys and Build runs one entry. The objects go into the
 * world passed in, but the ambient light is a static setting, so the scene built last decides it
 * for the whole program.
 */
#include "scene/art/PreviewScenes.h"

#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Light.h"
#include "scene/art/ArtKit.h"
#include "scene/art/ArtTextures.h"
#include "scene/art/BoardModels.h"
#include "scene/art/EffectModels.h"
#include "scene/art/FloorArt.h"
#include "scene/art/MonsterModels.h"
#include "scene/art/TowerModels.h"
#include "engine/MeshRenderer.h"

#include <functional>
#include <map>

namespace td {

namespace {

// The camera's rotation comes from the direction eye to target, so the two points must differ. The
// field of view is the only lens setting a scene chooses; the sun's angle, the colours and the
// ambient light are the same for all scenes.
void Stage(World& world, Vector3 eye, Vector3 target, float fov = 50) {
    GameObject* cam = world.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    auto* camera = cam->AddComponent<Camera>();
    camera->field_of_view = fov;
    camera->background_color = Color::Hex(0xbfe6f5);
    cam->transform()->SetPosition(eye);
    cam->transform()->SetRotation(Quat::LookRotation(target - eye));
    GameObject* sun = world.CreateObject("Sun");
    auto* light = sun->AddComponent<Light>();
    light->color = Color::Hex(0xfff4e0);
    light->intensity = 0.85f;
    sun->transform()->SetEulerAngles({52, -35, 0});
    RenderSettings::ambient_light = Color(0.5f, 0.52f, 0.58f, 1);
}

// The board as the game lays it: the board parent at world (-4, 0, 0).
Transform* Board(World& world) {
    GameObject* board = ArtKit::Node(world, nullptr, "board", Vector3(-4, 0, 0));
    FloorArt::Register();
    FloorArt::BuildFloor(world, board->transform());
    BoardModels::BuildBorder(world, board->transform());
    BoardModels::BuildEndMarker(world, board->transform(), {14, 3});
    BoardModels::BuildDoor(world, board->transform(), "door1", {0, 7}, +1);
    GameObject* door2 = BoardModels::BuildDoor(world, board->transform(), "door2", {18, 11}, -1);
    // Only the second door gets the flag; the first keeps the state it was built with. The
    // Animator must sit on the object BuildDoor returns, since the result is used without a test.
    door2->GetComponent<Animator>()->SetBool("open", true);
    return board->transform();
}

// A plain lawn for the show-room pieces to stand on.
void Lawn(World& world, Vector3 centre, float size) {
    auto mat = std::make_shared<Material>("Standard");
    mat->SetMainTexture(ArtTextures::Meadow());
    ArtKit::Part(world, nullptr, "lawn", Mesh::Plane(size, size), mat, centre);
}

// Every tower: families left to right, tiers from the front row back; the rock at the end.
void Towers(World& world) {
    // Each number is the id of a family's first tier, and the next two ids are its higher tiers: 9
    // gives 9, 10 and 11, and 103 gives 103 to 105. A new family needs three consecutive ids here,
    // and one more column of lawn and camera view.
    const int bases[] = {9, 12, 15, 18, 21, 24, 27, 30, 36, 100, 103};
    int col = 0;
    for (int base : bases) {
        for (int tier = 0; tier < 3; ++tier) {
            GameObject* slot = ArtKit::Node(world, nullptr, "tower", Vector3(static_cast<float>(col), 0, static_cast<float>(tier) * 1.1f));
            TowerModel m = BuildTowerModel(world, slot->transform(), base + tier);
            // Turning the head in local space leaves the base square to the grid. Models without a
            // head are left as built.
            if (m.head) m.head->transform()->SetLocalRotation(Quat::Euler(0, -35, 0));
        }
        ++col;
    }
    // After the loop col is 11, one past the last family, so the rock continues the front row.
    GameObject* rock = ArtKit::Node(world, nullptr, "rock", Vector3(static_cast<float>(col), 0, 0));
    BuildTowerModel(world, rock->transform(), 106);
    // The centre 5.5 is halfway between columns 0 and 11, and a side of 13 leaves one unit of
    // grass beyond each end. The height of -0.01 keeps the lawn just under the models' ground
    // level, so surfaces at height 0 do not flicker against it.
    Lawn(world, {5.5f, -0.01f, 2}, 13);
}

// Dresses a body the way the monster generator does: one choice kept per attachment point.
void Dress(GameObject* body, MonsterKind kind, int bodyPick, int headPick, int weaponPick, int fur, int face) {
    // These paths start at the body's root and must match the skeleton's node names exactly; a
    // point that is not found is skipped below. Their order matches picks.
    const char* points[] = {"Root_M/Spine1_M/Chest_M/Accessories_locator",
                            "Root_M/Spine1_M/Chest_M/Neck_M/Head_M/Head_Accessories_locator",
                            "Root_M/Spine1_M/Chest_M/Scapula_R/Shoulder_R/Elbow_R/Wrist_R/WeaponR_locator"};
    int picks[] = {bodyPick, headPick, weaponPick};
    for (int p = 0; p < 3; ++p) {
        Transform* point = body->transform()->Find(points[p]);
        // The pick wraps on the number of children, so any non-negative number selects exactly
        // one: pick 8 among 5 children leaves child 3 active and switches off the rest. With no
        // children the loop body does not run, so the modulo never divides by zero.
        for (int i = 0; point && i < point->childCount(); ++i) point->GetChild(i)->gameObject()->SetActive(i == picks[p] % point->childCount());
    }
    auto furs = MonsterModels::BodyMaterials(kind);
    // Unlike the attachment points, the mesh nodes here and below are required, because the result
    // of Find is used directly. Both indices wrap on their material list, which must not be empty.
    body->transform()->Find("Mesh/" + MonsterModels::KindName(kind))->gameObject()->GetComponent<MeshRenderer>()->SetSharedMaterial(furs[static_cast<size_t>(fur) % furs.size()]);
    auto faces = MonsterModels::FaceMaterials();
    body->transform()->Find("Mesh/Face01")->gameObject()->GetComponent<MeshRenderer>()->SetSharedMaterial(faces[static_cast<size_t>(face) % faces.size()]);
}

// Bodies in rows: walking in their outfits, then other furs and faces, then attack, run,
// idle and death poses.
void Monsters(World& world) {
    const MonsterKind kinds[] = {MonsterKind::Bear, MonsterKind::Bunny, MonsterKind::Cat};
    // One code per pair of neighbouring columns, three to a row. Row 2, column 3 reads index 2 * 3
    // + 3 / 2 = 7, which is 15. The largest index is 6 + 2 = 8, so the list is covered exactly
    // once.
    const int anim[] = {18, 18, 18, 1, 1, 1, 11, 15, 6};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 6; ++col) {
            int i = row * 6 + col;
            MonsterKind kind = kinds[col % 3];
            // A turn of 180 degrees points the holder towards the camera on the negative z side;
            // the extra 20 degrees alternate, giving 160 in even columns and 200 in odd ones.
            GameObject* holder = ArtKit::Node(world, nullptr, "slot", Vector3(static_cast<float>(col) * 0.75f, 0, static_cast<float>(row) * 0.9f),
                                              Quat::Euler(0, 180 + 20.0f * static_cast<float>(col % 2 ? 1 : -1), 0));
            GameObject* body = MonsterModels::BuildBody(world, holder->transform(), kind);
            // Dividing by 3 gives one bear, bunny and cat trio the same fur number, while the face
            // and outfit numbers change with each body. Body 7 is a bunny with fur 2, face 7 and
            // picks 8, 8 and 9, before wrapping.
            Dress(body, kind, i + 1, i + 1, i + 2, i / 3, i);
            // The small lift keeps the shadow from lying in the same plane as the ground.
            MonsterModels::BuildShadow(world, body->transform())->transform()->SetLocalPosition({0, 0.01f, 0});
            // The Animator is on the child "model", not on the body's root, and that child has to
            // exist.
            auto* a = body->transform()->Find("model")->gameObject()->GetComponent<Animator>();
            a->SetInteger("animation", anim[(row * 3 + col / 2) % 9]);
        }
    Lawn(world, {2, -0.01f, 1}, 9);
}

// Projectiles in flight along +x in the back row; shots, beams and impacts in front.
void Effects(World& world) {
    Quaternion right = Quat::LookRotation(Vec3::right);
    // Sets the world pose after the effect is built. Leaving out the rotation resets it to
    // identity, replacing whatever the builder had set.
    auto at = [&](GameObject* obj, Vector3 p, Quaternion q = Quat::Identity()) {
        obj->transform()->SetPosition(p);
        obj->transform()->SetRotation(q);
    };
    at(EffectModels::BuildBolt(world, nullptr), {0, 0.6f, 3}, right);
    at(EffectModels::BuildShell(world, nullptr), {1.5f, 0.6f, 3}, right);
    at(EffectModels::BuildGasBomb(world, nullptr), {3, 0.6f, 3}, right);
    at(EffectModels::BuildRocket(world, nullptr), {4.5f, 0.6f, 3}, right);
    // Instant shots reach from a muzzle to a hit two units to the right.
    at(EffectModels::BuildTracerHit(world, nullptr), {2, 0, 1.8f});
    // The direction is hit point minus muzzle, here (2, -0.3, 0), so the tracer slopes slightly
    // down to the hit effect placed above. Moving either end means changing both lines.
    at(EffectModels::BuildTracer(world, nullptr), {0, 0.3f, 1.8f}, Quat::LookRotation(Vector3(2, 0, 1.8f) - Vector3(0, 0.3f, 1.8f)));
    at(EffectModels::BuildLightningHit(world, nullptr), {5, 0, 1.8f});
    // The aim point is 0.3 above the spot where the hit effect stands.
    at(EffectModels::BuildLightning(world, nullptr), {3, 0.6f, 1.8f}, Quat::LookRotation(Vector3(5, 0.3f, 1.8f) - Vector3(3, 0.6f, 1.8f)));
    at(EffectModels::BuildPlasmaBeam(world, nullptr, 2.5f), {0, 0.35f, 0.8f}, right);
    at(EffectModels::BuildFireCone(world, nullptr, 2.5f), {3, 0.35f, 0.8f}, right);
    at(EffectModels::BuildExplosion(world, nullptr, ExplosionWeight::Light), {0, 0, -0.6f});
    at(EffectModels::BuildExplosion(world, nullptr, ExplosionWeight::Heavy), {1.6f, 0, -0.6f});
    at(EffectModels::BuildGasCloud(world, nullptr), {3.2f, 0, -0.6f});
    at(EffectModels::BuildDust(world, nullptr), {4.6f, 0, -0.6f});
    at(EffectModels::BuildLevelUp(world, nullptr), {5.8f, 0, -0.6f});
    Lawn(world, {2.8f, -0.01f, 1}, 10);
}

// The table is made on the first call and kept, so the reference and iterators into it stay valid
// between calls.
const std::map<std::string, std::function<void(World&)>>& Builders() {
    static const std::map<std::string, std::function<void(World&)>> builders = {
        {"board", [](World& w) {
             Board(w);
             Stage(w, {5, 11, -2.5f}, {5, 0, 7.5f}, 60);
         }},
        {"towers", [](World& w) {
             Towers(w);
             Stage(w, {5.5f, 4.2f, -5.2f}, {5.5f, 0.2f, 1.3f}, 50);
         }},
        {"monsters", [](World& w) {
             Monsters(w);
             Stage(w, {1.9f, 2.3f, -2.2f}, {1.9f, 0.3f, 0.9f}, 50);
         }},
        {"effects", [](World& w) {
             Effects(w);
             Stage(w, {2.8f, 3.6f, -4.2f}, {2.8f, 0.3f, 1.0f}, 50);
         }},
        {"floor", [](World& w) {
             Board(w);
             // The eye is 0.1 short of the target in z because an exactly vertical view would be
             // parallel to the up axis and leave the camera's roll undefined.
             Stage(w, {5, 22, 8.9f}, {5, 0, 9}, 45);
         }},
    };
    return builders;
}

}  // namespace

// The names come out in the map's sorted order, not the order they are written in: board, effects,
// floor, monsters, towers.
std::vector<std::string> PreviewScenes::Names() {
    std::vector<std::string> out;
    for (const auto& [name, _] : Builders()) out.push_back(name);
    return out;
}

// The match is exact, and an unknown name leaves the world untouched. Nothing is cleared first, so
// a second build in the same world adds its objects, another main camera included, to those
// already there.
bool PreviewScenes::Build(World& world, const std::string& name) {
    auto it = Builders().find(name);
    if (it == Builders().end()) return false;
    it->second(world);
    return true;
}

}  // namespace td
