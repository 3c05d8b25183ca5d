/*
 * Offers a set of named scenes for looking at the art. Builders() maps each name to a function
 * that fills an empty world: the show-room scenes place models by hand and then call Stage for
 * camera and light, while the "busy", "showcase" and "boss" scenes build the real game scene and
 * attach a FastForward to it. Register publishes each name with the prefix "art_", and loading
 * such a scene leads back into Build, which looks the name up in the same table.
 */
#include "scene/PreviewScenes.h"

#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Light.h"
#include "models/ArtKit.h"
#include "models/ArtTextures.h"
#include "data/Palette.h"
#include "models/BoardModels.h"
#include "models/EffectModels.h"
#include "models/FloorArt.h"
#include "models/MonsterModels.h"
#include "models/TowerBadges.h"
#include "models/TowerModels.h"
#include "engine/MeshRenderer.h"
#include "presentation/ProgressBar.h"
#include "scene/GameScene.h"
#include "presentation/FastForward.h"

#include <functional>
#include <map>

namespace td {

namespace {

// Camera, sun and ambient light for the hand-made scenes. `eye` and `target` must differ, since
// their difference gives the viewing direction.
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
    // The ambient light is a static setting and not part of `world`, so it is not tied to the
    // scene being built.
    RenderSettings::ambient_light = Color(0.5f, 0.52f, 0.58f, 1);
}

// The board as the game lays it: the board parent at world (-4, 0, 0).
Transform* Board(World& world) {
    // Children of this node use board coordinates: cell (x, y) lies at world (x - 4, 0, y). The
    // doors at x 0 and 18 have their middle at 9, which is world x 5, where the board cameras aim.
    GameObject* board = ArtKit::Node(world, nullptr, "board", Vector3(-4, 0, 0));
    FloorArt::Register();
    FloorArt::BuildFloor(world, board->transform());
    BoardModels::BuildBorder(world, board->transform());
    BoardModels::BuildEndMarker(world, board->transform(), {14, 3});
    BoardModels::BuildDoor(world, board->transform(), "door1", {0, 7}, +1);
    GameObject* door2 = BoardModels::BuildDoor(world, board->transform(), "door2", {18, 11}, -1);
    // Shows one door open and leaves the other as it was built, so both looks are in the picture.
    door2->GetComponent<Animator>()->SetBool("open", true);
    return board->transform();
}

// A plain lawn for the show-room pieces to stand on.
void Lawn(World& world, Vector3 centre, float size) {
    // Callers put the lawn at y = -0.01, a little under the pieces standing at 0, so the two
    // surfaces don't flicker through each other.
    auto mat = std::make_shared<Material>("Standard");
    mat->SetMainTexture(ArtTextures::Meadow());
    ArtKit::Part(world, nullptr, "lawn", Mesh::Plane(size, size), mat, centre);
}

// Every tower: families left to right, tiers from the front row back; the rock at the end.
void Towers(World& world) {
    // First definition number of each tower family; the tier is added to it, so 9 stands for 9, 10
    // and 11. A new family needs three consecutive numbers.
    const int bases[] = {9, 12, 15, 18, 21, 24, 27, 30, 36, 100, 103};
    int col = 0;
    for (int base : bases) {
        for (int tier = 0; tier < 3; ++tier) {
            GameObject* slot = ArtKit::Node(world, nullptr, "tower", Vector3(static_cast<float>(col), 0, static_cast<float>(tier) * 1.1f));
            TowerModel m = BuildTowerModel(world, slot->transform(), base + tier);
            // Not every model has a head, so it is tested before it is turned.
            if (m.head) m.head->transform()->SetLocalRotation(Quat::Euler(0, -35, 0));
        }
        ++col;
    }
    // `col` has counted the 11 families, so the rock stands at x = 11. The lawn's centre at 5.5 is
    // the middle of that row.
    GameObject* rock = ArtKit::Node(world, nullptr, "rock", Vector3(static_cast<float>(col), 0, 0));
    BuildTowerModel(world, rock->transform(), 106);
    Lawn(world, {5.5f, -0.01f, 2}, 13);
}

// Dresses a body the way the monster generator does: one choice kept per attachment point.
void Dress(GameObject* body, MonsterKind kind, int bodyPick, int headPick, int weaponPick, int fur, int face) {
    // In the same order as `picks` below: body, head, weapon.
    const char* points[] = {"Root_M/Spine1_M/Chest_M/Accessories_locator",
                            "Root_M/Spine1_M/Chest_M/Neck_M/Head_M/Head_Accessories_locator",
                            "Root_M/Spine1_M/Chest_M/Scapula_R/Shoulder_R/Elbow_R/Wrist_R/WeaponR_locator"};
    int picks[] = {bodyPick, headPick, weaponPick};
    for (int p = 0; p < 3; ++p) {
        Transform* point = body->transform()->Find(points[p]);
        // A pick wraps around the number of accessories: with 4 children, pick 6 keeps child 2.
        // Picks must not be negative. A missing or empty attachment point is skipped, as the loop
        // body, and with it the modulo, never runs.
        for (int i = 0; point && i < point->childCount(); ++i) point->GetChild(i)->gameObject()->SetActive(i == picks[p] % point->childCount());
    }
    auto furs = MonsterModels::BodyMaterials(kind);
    // The paths are not checked, so `body` must come from BuildBody with this same `kind`: the
    // renderer is named after it. Fur and face numbers wrap around their lists too.
    body->transform()->Find("Mesh/" + MonsterModels::KindName(kind))->gameObject()->GetComponent<MeshRenderer>()->SetSharedMaterial(furs[static_cast<size_t>(fur) % furs.size()]);
    auto faces = MonsterModels::FaceMaterials();
    body->transform()->Find("Mesh/Face01")->gameObject()->GetComponent<MeshRenderer>()->SetSharedMaterial(faces[static_cast<size_t>(face) % faces.size()]);
}

// Bodies in rows: walking in their outfits, then other furs and faces, then attack, run,
// idle and death poses.
void Monsters(World& world) {
    const MonsterKind kinds[] = {MonsterKind::Bear, MonsterKind::Bunny, MonsterKind::Cat};
    // One entry for each pair of columns, three to a row: row 1, column 4 uses entry 1 * 3 + 2 =
    // 5.
    const int anim[] = {18, 18, 18, 1, 1, 1, 11, 15, 6};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 6; ++col) {
            // Running number from 0 to 17. Used for outfit and face it changes with each body, and
            // i / 3 changes the fur once the three kinds have all been shown.
            int i = row * 6 + col;
            MonsterKind kind = kinds[col % 3];
            // Turned by 180 degrees to face the camera, which stands at negative z, then 20
            // degrees to one side or the other in alternate columns.
            GameObject* holder = ArtKit::Node(world, nullptr, "slot", Vector3(static_cast<float>(col) * 0.75f, 0, static_cast<float>(row) * 0.9f),
                                              Quat::Euler(0, 180 + 20.0f * static_cast<float>(col % 2 ? 1 : -1), 0));
            GameObject* body = MonsterModels::BuildBody(world, holder->transform(), kind);
            Dress(body, kind, i + 1, i + 1, i + 2, i / 3, i);
            // Just above the ground, so that the shadow is not hidden by the lawn.
            MonsterModels::BuildShadow(world, body->transform())->transform()->SetLocalPosition({0, 0.01f, 0});
            // The Animator sits on the "model" child and not on the body's root.
            auto* a = body->transform()->Find("model")->gameObject()->GetComponent<Animator>();
            a->SetInteger("animation", anim[(row * 3 + col / 2) % 9]);
        }
    Lawn(world, {2, -0.01f, 1}, 9);
}

// Projectiles in flight along +x in the back row; shots, beams and impacts in front.
void Effects(World& world) {
    // LookRotation turns a model's forward axis, +z, to +x.
    Quaternion right = Quat::LookRotation(Vec3::right);
    // The effects are built without a parent, so these are world positions.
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
    // Points from the muzzle at (0, 0.3, 1.8) to the place of the tracer hit above. If one end
    // moves, the other call has to follow.
    at(EffectModels::BuildTracer(world, nullptr), {0, 0.3f, 1.8f}, Quat::LookRotation(Vector3(2, 0, 1.8f) - Vector3(0, 0.3f, 1.8f)));
    at(EffectModels::BuildLightningHit(world, nullptr), {5, 0, 1.8f});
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

// A moment of play on the board, seen from the game's camera: towers of every family with
// their badges, a wreck, monsters on their way, shots and blasts.
void Play(World& world) {
    // Towers and monsters become children of the board and use its coordinates; the effects at the
    // end have no parent and need world positions.
    Transform* board = Board(world);
    struct Placed {
        // x and y are the board cell, with y becoming z in the scene. star runs from 1 to 5,
        // because star - 1 is used as an index.
        int def, x, y, star;
    };
    const Placed towers[] = {{12, 4, 12, 1}, {18, 7, 12, 2}, {15, 10, 13, 3}, {9, 4, 9, 1},   {30, 8, 9, 4},   {27, 11, 9, 5},
                             {24, 6, 6, 2},  {36, 9, 6, 3},  {21, 12, 6, 1},  {100, 3, 4, 1}, {103, 10, 3, 2}, {106, 6, 14, 1},
                             {106, 13, 11, 1}, {38, 14, 14, 5}, {20, 15, 8, 4}};
    const Palette& pal = Palette::Get();
    int i = 0;
    for (const Placed& t : towers) {
        GameObject* root = ArtKit::Node(world, board, "tower", Vector3(static_cast<float>(t.x), 0, static_cast<float>(t.y)));
        TowerModel m = BuildTowerModel(world, root->transform(), t.def);
        // Spreads the heads over five directions, -80, -40, 0, 40 and 80 degrees, so the towers
        // don't all face the same way.
        if (m.head) m.head->transform()->SetLocalRotation(Quat::Euler(0, 40.0f * static_cast<float>(i % 5) - 80, 0));
        if (m.shadow) m.shadow->GetComponent<MeshRenderer>()->material()->SetColor(pal.stars[static_cast<size_t>(t.star - 1)].shadow);
        // The rock, 106, carries neither stars nor a level.
        if (t.def != 106) {
            GameObject* stars = TowerBadges::BuildStarIcons(world, root->transform());
            // The icons are alternatives and not a row to fill: child star - 1 is the one kept.
            for (int k = 0; k < 5; ++k) stars->transform()->GetChild(k)->gameObject()->SetActive(k == t.star - 1);
            GameObject* badge = TowerBadges::BuildLevelBadge(world, root->transform());
            // Gives levels from 1 to 10: tower 3 gets 10, tower 4 gets 3.
            TowerBadges::SetBadgeNumber(badge, 1 + (i * 3) % 10);
        }
        // From here on extras go to towers by their index in the table above, so inserting or
        // reordering entries moves them. Index 4 is the tower with definition 30.
        if (i == 4) TowerBadges::BuildRangeDisc(world, root->transform())->SetActive(true), root->transform()->Find("attack_range")->SetLocalScale({7, 7, 1});
        if (i == 2) TowerBadges::BuildCoreBadge(world, root->transform(), 3);
        if (i == 7) TowerBadges::BuildCoreBadge(world, root->transform(), 2);
        // Index 11 is one of the two rocks; the other, at 12, keeps its plain look for comparison.
        if (i == 11) {
            TowerBadges::ApplyWreckLook(world, root);
            GameObject* panel = TowerBadges::BuildWreckPanel(world, root->transform());
            panel->SetActive(true);
            ProgressBar::AddTo(panel)->SetValue(0.4f, 1);
        }
        ++i;
    }
    const MonsterKind kinds[] = {MonsterKind::Bear, MonsterKind::Bunny, MonsterKind::Cat};
    // In board coordinates. Several effects below repeat these positions, so a monster that is
    // moved leaves its hit behind.
    const Vector3 walkers[] = {{5, 0, 15.2f}, {5, 0, 13.6f}, {6.2f, 0, 10.8f}, {8, 0, 10.9f}, {9.6f, 0, 10.7f}, {12, 0, 8}, {13, 0, 7.1f}, {1.2f, 0, 7}};
    int j = 0;
    for (Vector3 p : walkers) {
        MonsterKind kind = kinds[j % 3];
        GameObject* body = MonsterModels::BuildBody(world, board, kind);
        body->transform()->SetLocalPosition(p);
        Dress(body, kind, j + 2, j + 3, j + 1, j, j + 1);
        MonsterModels::BuildShadow(world, body->transform())->transform()->SetLocalPosition({0, 0.01f, 0});
        Transform* model = body->transform()->Find("model");
        // Turns the "model" child alone, so the body's root keeps its own rotation. The first two
        // monsters face -z, the next three +x and the rest lie between.
        model->SetLocalRotation(Quat::Euler(0, j < 2 ? 180.0f : (j < 5 ? 90.0f : 150.0f), 0));
        model->gameObject()->GetComponent<Animator>()->SetInteger("animation", j == 3 ? 6 : 18);
        // One monster is shown at boss size, with a health bar.
        if (j == 5) {
            body->transform()->SetLocalScale(Vector3(1.5f));
            MonsterModels::BuildHealthBar(world, body->transform());
        }
        ++j;
    }
    // Board leaves this door as built, so it is opened here for the monsters.
    GameObject* door1 = board->Find("door1")->gameObject();
    door1->GetComponent<Animator>()->SetBool("open", true);
    auto shot = [&](GameObject* obj, Vector3 from, Vector3 to) {
        obj->transform()->SetPosition(from);
        obj->transform()->SetRotation(Quat::LookRotation(to - from));
    };
    // Shifts board coordinates to world ones. It repeats the position of the board node in Board
    // and must change with it.
    Vector3 off(-4, 0, 0);
    // At the position of walker 3, the one given a different animation above. The lightning
    // strikes walker 4, the gas lies on walker 1 and the rocket flies at walker 6.
    shot(EffectModels::BuildExplosion(world, nullptr, ExplosionWeight::Heavy), off + Vector3(8, 0, 10.9f), off + Vector3(8, 0, 12));
    shot(EffectModels::BuildLightningHit(world, nullptr), off + Vector3(9.6f, 0, 10.7f), {0, 0, 0});
    shot(EffectModels::BuildLightning(world, nullptr), off + Vector3(8, 1.0f, 9), off + Vector3(9.6f, 0.3f, 10.7f));
    shot(EffectModels::BuildBolt(world, nullptr), off + Vector3(4.6f, 0.5f, 13), off + Vector3(5, 0.4f, 15));
    shot(EffectModels::BuildGasCloud(world, nullptr), off + Vector3(5, 0, 13.6f), off + Vector3(5, 0, 15));
    shot(EffectModels::BuildRocket(world, nullptr), off + Vector3(11, 0.9f, 7.5f), off + Vector3(13, 0.4f, 7.1f));
}

// The real game scene with a level booted and run fast into its second day.
void Busy(World& world, int level, bool showcase = false) {
    GameScene::Build(world);
    // The settings are assigned after AddComponent returns, so FastForward can't rely on them
    // while it is being added. The "boss" scene sets one more flag later still and finds the
    // object by this name.
    auto* run = world.CreateObject("fast_forward")->AddComponent<FastForward>();
    run->level = level;
    run->showcase = showcase;
}

// The table is made on the first call and then kept, so the returned reference stays valid. The
// map is sorted by text, which puts "busy10" before "busy6".
const std::map<std::string, std::function<void(World&)>>& Builders() {
    static const std::map<std::string, std::function<void(World&)>> builders = {
        {"busy1", [](World& w) { Busy(w, 1); }},
        {"busy6", [](World& w) { Busy(w, 6); }},
        {"busy9", [](World& w) { Busy(w, 9); }},
        {"busy10", [](World& w) { Busy(w, 10); }},
        {"showcase", [](World& w) { Busy(w, 6, true); }},
        {"boss", [](World& w) {
             // Builds the same scene as "busy6" and then raises the flag on the FastForward that
             // Busy has just created.
             Busy(w, 6);
             w.Find("fast_forward")->GetComponent<FastForward>()->boss = true;
         }},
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
        {"play", [](World& w) {
             Play(w);
             Stage(w, {5, 17.5f, -3.0f}, {5, 0, 7.6f}, 50);
         }},
        {"play_close", [](World& w) {
             // The same content as "play", with a lower and closer camera.
             Play(w);
             Stage(w, {5, 8.5f, 2.0f}, {5, 0, 9.2f}, 50);
         }},
        {"floor", [](World& w) {
             Board(w);
             // Looks almost straight down. The 0.1 between the two z values keeps the direction
             // from being exactly vertical, where the camera's up side would be undefined.
             Stage(w, {5, 22, 8.9f}, {5, 0, 9}, 45);
         }},
    };
    return builders;
}

}  // namespace

// Plain names, without the "art_" prefix used for registering, in the map's sorted order.
std::vector<std::string> PreviewScenes::Names() {
    std::vector<std::string> out;
    for (const auto& [name, _] : Builders()) out.push_back(name);
    return out;
}

// An unknown name returns false and leaves the world untouched.
bool PreviewScenes::Build(World& world, const std::string& name) {
    auto it = Builders().find(name);
    if (it == Builders().end()) return false;
    it->second(world);
    return true;
}

void PreviewScenes::Register(World& world) {
    // The lambda copies the name, because the list being looped over is gone once Register
    // returns. Build's result can be dropped: the name comes from the table it searches.
    for (const std::string& name : Names()) world.RegisterScene("art_" + name, [name](World& w) { Build(w, name); });
}

}  // namespace td
