#include "scene/TowerTemplates.h"

#include "board/Player.h"
#include "characters/monsters/Dust.h"
#include "characters/towers/ChrP1.h"
#include "characters/towers/RockTower.h"
#include "engine/Layers.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/World.h"
#include "interaction/CardBase.h"
#include "scene/SceneParts.h"

namespace td {

namespace {

const char* const kFamilyNames[] = {"AcidTower",  "CrossbowTower", "MortarTower",  "GatlingTower",
                                    "MineTower",  "GaussTower",    "PlasmaTower",  "TeslaTower",
                                    "Rocket1Tower", "RadarTower",  "CrystalTower"};

Color Shade(Color c, float k) { return Color(c.r * k, c.g * k, c.b * k, c.a); }

Quaternion Tilt(float x, float y = 0, float z = 0) { return Quat::Euler(x, y, z); }

// The family's head on a common base; `tier` 1 to 3 adds height and a collar ring per tier.
MeshPtr TowerModel(size_t family, int tier, Color color) {
    MeshBuilder b;
    const Color metal = Color::Hex(0x8d939c), dark = Color::Hex(0x4a4f57);
    const float grow = 1.0f + 0.12f * static_cast<float>(tier - 1);
    if (family != 4) {  // the mine lies flat on the road
        b.Add(*Mesh::Cylinder(0.42f, 0.24f, 10), Vector3(0, 0.12f, 0), Quat::Identity(), Vec3::one, metal);
        b.Add(*Mesh::Cylinder(0.3f, 0.3f * grow, 10), Vector3(0, 0.24f + 0.15f * grow, 0), Quat::Identity(), Vec3::one,
              Shade(color, 0.8f));
        for (int i = 1; i < tier; ++i)
            b.Add(*Mesh::Torus(0.31f, 0.04f, 12, 6), Vector3(0, 0.3f + 0.12f * static_cast<float>(i), 0),
                  Quat::Identity(), Vec3::one, Color::Hex(0xffd24a));
    }
    const float top = 0.24f + 0.3f * grow;
    switch (family) {
        case 0:  // acid: a round tank with a nozzle
            b.Add(*Mesh::Sphere(0.26f * grow, 10, 6), Vector3(0, top + 0.2f, 0), Quat::Identity(), Vec3::one, color);
            b.Add(*Mesh::Cylinder(0.07f, 0.35f, 8), Vector3(0, top + 0.25f, 0.25f), Tilt(90), Vec3::one, dark);
            break;
        case 1:  // crossbow: a stock with a bow
            b.Add(*Mesh::Box(Vector3(0.16f, 0.14f, 0.7f)), Vector3(0, top + 0.1f, 0.05f), Quat::Identity(), Vec3::one, color);
            b.Add(*Mesh::Box(Vector3(0.8f * grow, 0.06f, 0.08f)), Vector3(0, top + 0.12f, 0.3f), Quat::Identity(),
                  Vec3::one, Shade(color, 0.6f));
            break;
        case 2:  // mortar: a short wide tube pointing up
            b.Add(*Mesh::Cylinder(0.22f * grow, 0.4f, 10), Vector3(0, top + 0.15f, 0.05f), Tilt(-20), Vec3::one, dark);
            b.Add(*Mesh::Torus(0.22f * grow, 0.05f, 10, 6), Vector3(0, top + 0.33f, 0.12f), Tilt(-20), Vec3::one, color);
            break;
        case 3:  // gatling: three barrels
            for (int i = 0; i < 3; ++i) {
                float a = static_cast<float>(i) * 2.0944f;
                b.Add(*Mesh::Cylinder(0.05f, 0.6f, 6), Vector3(0.09f * std::cos(a), top + 0.12f + 0.09f * std::sin(a), 0.3f),
                      Tilt(90), Vec3::one, dark);
            }
            b.Add(*Mesh::Box(Vector3(0.3f, 0.26f, 0.3f)), Vector3(0, top + 0.12f, 0), Quat::Identity(), Vec3::one, color);
            break;
        case 4:  // mine: a flat studded disc
            b.Add(*Mesh::Cylinder(0.3f * grow, 0.1f, 10), Vector3(0, 0.05f, 0), Quat::Identity(), Vec3::one, color);
            b.Add(*Mesh::Sphere(0.08f, 6, 4), Vector3(0, 0.12f, 0), Quat::Identity(), Vec3::one, Color::Hex(0xffe070));
            break;
        case 5:  // gauss: a cone emitter
            b.Add(*Mesh::Cone(0.2f, 0.6f * grow, 10), Vector3(0, top + 0.15f, 0.2f), Tilt(90), Vec3::one, color);
            break;
        case 6:  // plasma: an orb on a pole
            b.Add(*Mesh::Cylinder(0.05f, 0.4f, 6), Vector3(0, top + 0.2f, 0), Quat::Identity(), Vec3::one, dark);
            b.Add(*Mesh::Sphere(0.2f * grow, 10, 6), Vector3(0, top + 0.45f, 0), Quat::Identity(), Vec3::one, color);
            break;
        case 7:  // tesla: a coil of rings and a ball
            for (int i = 0; i < 2 + tier; ++i)
                b.Add(*Mesh::Torus(0.16f, 0.04f, 10, 6), Vector3(0, top + 0.08f + 0.1f * static_cast<float>(i), 0),
                      Quat::Identity(), Vec3::one, color);
            b.Add(*Mesh::Sphere(0.12f, 8, 5), Vector3(0, top + 0.2f + 0.1f * static_cast<float>(2 + tier), 0),
                  Quat::Identity(), Vec3::one, Color::Hex(0xcfe8ff));
            break;
        case 8:  // rocket: a launcher box with a warhead
            b.Add(*Mesh::Box(Vector3(0.34f, 0.24f, 0.5f)), Vector3(0, top + 0.12f, 0), Quat::Identity(), Vec3::one, dark);
            b.Add(*Mesh::Cone(0.1f, 0.25f, 8), Vector3(0, top + 0.14f, 0.35f), Tilt(90), Vec3::one, color);
            break;
        case 9:  // radar: a dish
            b.Add(*Mesh::Cylinder(0.04f, 0.3f, 6), Vector3(0, top + 0.15f, 0), Quat::Identity(), Vec3::one, dark);
            b.Add(*Mesh::Torus(0.24f * grow, 0.05f, 12, 6), Vector3(0, top + 0.32f, 0), Tilt(60), Vec3::one, color);
            break;
        default:  // crystal: a diamond
            b.Add(*Mesh::Cone(0.22f * grow, 0.4f, 6), Vector3(0, top + 0.4f, 0), Quat::Identity(), Vec3::one, color);
            b.Add(*Mesh::Cone(0.22f * grow, 0.3f, 6), Vector3(0, top + 0.05f, 0), Tilt(180), Vec3::one, Shade(color, 0.8f));
            break;
    }
    return b.Build(std::string(kFamilyNames[family]) + std::to_string(tier));
}

MeshPtr RockModel(Color color) {
    MeshBuilder b;
    b.Add(*Mesh::Sphere(0.42f, 7, 4), Vector3(0, 0.22f, 0), Quat::Identity(), Vector3(1.1f, 0.7f, 0.9f), color);
    b.Add(*Mesh::Sphere(0.22f, 6, 4), Vector3(0.22f, 0.42f, -0.05f), Quat::Identity(), Vec3::one, Shade(color, 1.15f));
    b.Add(*Mesh::Sphere(0.18f, 6, 4), Vector3(-0.2f, 0.12f, 0.25f), Quat::Identity(), Vec3::one, Shade(color, 0.85f));
    return b.Build("rock");
}

// Shadow disc, minimap marker and the five star icons every tower carries.
void AddTowerMarkers(GameObject* root, ChrP1* tower, const GameData& data) {
    const MaterialPtr white = parts::Plain(Color::White());
    parts::Part(root, "shadow", Mesh::Cylinder(0.46f, 0.01f, 12), parts::Plain(Color(0, 0, 0, 0.5f), "Transparent"),
              Vector3(0, 0.005f, 0));
    GameObject* marker = parts::Part(root, "minimap", Mesh::Plane(0.8f, 0.8f), white, Vector3(0, 0.02f, 0));
    parts::SetLayer(marker, LayerMask::Define("minimap"));
    GameObject* stars = parts::Node(root, "stars", Vector3(0, 1.2f, 0));
    for (int i = 0; i < 5; ++i) {
        const Color c = static_cast<size_t>(i) < data.stars_color.size() ? data.stars_color[static_cast<size_t>(i)]
                                                                          : Color::White();
        GameObject* icon = parts::Part(stars, "star" + std::to_string(i + 1), Mesh::Sphere(0.07f, 6, 4),
                                     parts::Plain(c, "Unlit"), Vector3(0.1f * static_cast<float>(i) - 0.2f, 0, 0));
        icon->SetActive(i == 0);
    }
    tower->ui_star_parent = stars;
}

GameObject* MakeTower(World& world, NodeDef kind, MeshPtr model, const GameData& data, bool rock) {
    GameObject* root = world.CreateTemplate(NodeDefName(kind));
    ChrP1* tower = rock ? root->AddComponent<RockTower>() : root->AddComponent<ChrP1>();
    tower->detail_def = kind;
    tower->rarity = Player::GetTowerTowerRarity(kind);
    tower->chr_group = Group::P1;
    tower->detail_name_key = NodeDefName(kind) + "_name";
    tower->detail_content_key = NodeDefName(kind) + "_detail";
    parts::Part(root, "model", std::move(model), parts::Plain(Color::White()));
    AddTowerMarkers(root, tower, data);
    return root;
}

GameObject* MakeCard(World& world, NodeDef kind) {
    GameObject* root = world.CreateTemplate(NodeDefName(kind) + "_card");
    root->AddComponent<CardBase>()->tower_def = kind;
    return root;
}

GameObject* MakeDust(World& world) {
    GameObject* root = world.CreateTemplate("dust");
    auto* ps = root->AddComponent<ParticleSystem>();
    ps->looping = false;
    ps->duration = 0.3f;
    ps->rate_over_time = 0;
    ps->bursts = {{0.0f, 14}};
    ps->shape = ParticleShape::Hemisphere;
    ps->shape_radius = 0.3f;
    ps->start_speed = {0.4f, 1.0f};
    ps->start_lifetime = {0.4f, 0.6f};
    ps->start_size = {0.15f, 0.3f};
    ps->start_color = Color::Hex(0xd8cbb0, 0.8f);
    ps->start_color_max = Color::Hex(0xb8a888, 0.8f);
    ps->color_over_lifetime = {Color::White(), Color(1, 1, 1, 0)};
    ps->random_seed = 7;
    root->AddComponent<Dust>();
    return root;
}

GameObject* MakeLevelUp(World& world) {
    GameObject* root = world.CreateTemplate("update_particle");
    auto* ps = root->AddComponent<ParticleSystem>();
    ps->looping = false;
    ps->duration = 0.5f;
    ps->rate_over_time = 0;
    ps->bursts = {{0.0f, 20}};
    ps->shape = ParticleShape::Cone;
    ps->shape_angle = 15;
    ps->start_speed = {1.5f, 2.5f};
    ps->start_lifetime = {0.5f, 0.8f};
    ps->start_size = {0.08f, 0.14f};
    ps->start_color = Color::Hex(0xffe27a);
    ps->color_over_lifetime = {Color::White(), Color(1, 1, 1, 0)};
    ps->stop_action = ParticleStopAction::Destroy;
    ps->random_seed = 11;
    root->transform()->SetLocalEulerAngles(Vector3(-90, 0, 0));
    return root;
}

}  // namespace

void TowerTemplates::Build(Player& player, const GameData& data) {
    World& world = World::Current();
    using Field = Ref<GameObject> Player::*;
    const Field towers[][3] = {
        {&Player::acid_tower1, &Player::acid_tower2, &Player::acid_tower3},
        {&Player::crossbow_tower1, &Player::crossbow_tower2, &Player::crossbow_tower3},
        {&Player::mortar_tower1, &Player::mortar_tower2, &Player::mortar_tower3},
        {&Player::gatling_tower1, &Player::gatling_tower2, &Player::gatling_tower3},
        {&Player::mine_tower1, &Player::mine_tower2, &Player::mine_tower3},
        {&Player::gauss_tower1, &Player::gauss_tower2, &Player::gauss_tower3},
        {&Player::plasma_tower1, &Player::plasma_tower2, &Player::plasma_tower3},
        {&Player::tesla_tower1, &Player::tesla_tower2, &Player::tesla_tower3},
        {&Player::rocket1_tower1, &Player::rocket1_tower2, &Player::rocket1_tower3},
        {&Player::radar_tower1, &Player::radar_tower2, &Player::radar_tower3},
        {&Player::crystal_tower1, &Player::crystal_tower2, &Player::crystal_tower3},
    };
    const Field cards[][3] = {
        {&Player::acid_tower_card1, &Player::acid_tower_card2, &Player::acid_tower_card3},
        {&Player::crossbow_tower_card1, &Player::crossbow_tower_card2, &Player::crossbow_tower_card3},
        {&Player::mortar_tower_card1, &Player::mortar_tower_card2, &Player::mortar_tower_card3},
        {&Player::gatling_tower_card1, &Player::gatling_tower_card2, &Player::gatling_tower_card3},
        {&Player::mine_tower_card1, &Player::mine_tower_card2, &Player::mine_tower_card3},
        {&Player::gauss_tower_card1, &Player::gauss_tower_card2, &Player::gauss_tower_card3},
        {&Player::plasma_tower_card1, &Player::plasma_tower_card2, &Player::plasma_tower_card3},
        {&Player::tesla_tower_card1, &Player::tesla_tower_card2, &Player::tesla_tower_card3},
        {&Player::rocket1_tower_card1, &Player::rocket1_tower_card2, &Player::rocket1_tower_card3},
        {&Player::radar_tower_card1, &Player::radar_tower_card2, &Player::radar_tower_card3},
        {&Player::crystal_tower_card1, &Player::crystal_tower_card2, &Player::crystal_tower_card3},
    };
    for (size_t f = 0; f < std::size(kTowerBaseKinds); ++f) {
        const Color color = data.TowerColor(kFamilyNames[f]);
        for (int tier = 1; tier <= 3; ++tier) {
            NodeDef kind = static_cast<NodeDef>(ToInt(kTowerBaseKinds[f]) + tier - 1);
            player.*towers[f][tier - 1] = MakeTower(world, kind, TowerModel(f, tier, color), data, false);
            player.*cards[f][tier - 1] = MakeCard(world, kind);
        }
    }
    GameObject* rock = MakeTower(world, NodeDef::RockTower, RockModel(data.TowerColor("RockTower")), data, true);
    GameObject* dust = MakeDust(world);
    rock->GetComponent<RockTower>()->dust = dust;
    player.rock_tower = rock;
    player.rock_tower_card = MakeCard(world, NodeDef::RockTower);
    player.hammer1 = MakeCard(world, NodeDef::Hammer1);
    player.hammer2 = MakeCard(world, NodeDef::Hammer2);
    player.hammer3 = MakeCard(world, NodeDef::Hammer3);
    player.dust = dust;
    player.update_particle = MakeLevelUp(world);
    player.stars_color = data.stars_color;
    player.tower_shadow_color = data.tower_shadow_color;
    player.coin_hud_color = data.coin_hud_color;
    player.gem_hud_color = data.gem_hud_color;
    player.default_level_color = data.default_level_color;
    player.default_level_minimap_color = data.default_level_minimap_color;
}

}  // namespace td
