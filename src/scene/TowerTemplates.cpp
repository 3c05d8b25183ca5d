/*
 * Builds the templates for towers, cards, hammers and core badges and stores them in the fields of
 * a Player. Build loads the tower values and sets up the shells first, because MakeTower draws on
 * both for each tower. It then walks the families and their three tiers, and for each kind ClassOf
 * picks the component while MakeTower adds it, copies its stats, wires in the model and hangs
 * badges and panels on the root. One family index addresses the list of base kinds and both tables
 * of Player fields, so all three must keep the same order.
 */
#include "scene/TowerTemplates.h"

#include "board/Player.h"
#include "characters/towers/AcidTower.h"
#include "characters/towers/CrossbowTower.h"
#include "characters/towers/CrystalTower.h"
#include "characters/towers/GatlingTower.h"
#include "characters/towers/GaussTower.h"
#include "characters/towers/MineTower.h"
#include "characters/towers/MortarTower.h"
#include "characters/towers/PlasmaTower.h"
#include "characters/towers/RadarTower.h"
#include "characters/towers/RockTower.h"
#include "characters/towers/Rocket1Tower.h"
#include "characters/towers/TeslaTower.h"
#include "engine/World.h"
#include "interaction/CardBase.h"
#include "presentation/ProgressBar.h"
#include "models/SceneParts.h"
#include "scene/ShellTemplates.h"
#include "data/Palette.h"
#include "data/TowerData.h"
#include "models/TowerPortraits.h"
#include "models/LevelBadge.h"
#include "models/TowerBadges.h"
#include "models/TowerModels.h"
#include "models/WreckLook.h"

namespace td {

namespace {

using AddTower = ChrP1* (*)(GameObject*);

// Each instantiation is a plain function of the AddTower type, which lets the table below hold the
// choice of a component class as a value. The returned pointer converts to ChrP1*, so T must
// derive from ChrP1.
template <class T>
ChrP1* Add(GameObject* root) {
    return root->AddComponent<T>();
}

// The component each kind's template carries.
const std::pair<NodeDef, AddTower> kTowerClasses[] = {
    {NodeDef::AcidTower1, &Add<AcidTower1>},         {NodeDef::AcidTower2, &Add<AcidTower2>},
    {NodeDef::AcidTower3, &Add<AcidTower3>},         {NodeDef::CrossbowTower1, &Add<CrossbowTower1>},
    {NodeDef::CrossbowTower2, &Add<CrossbowTower2>}, {NodeDef::CrossbowTower3, &Add<CrossbowTower3>},
    {NodeDef::MortarTower1, &Add<MortarTower1>},     {NodeDef::MortarTower2, &Add<MortarTower2>},
    {NodeDef::MortarTower3, &Add<MortarTower3>},     {NodeDef::GatlingTower1, &Add<GatlingTower1>},
    {NodeDef::GatlingTower2, &Add<GatlingTower2>},   {NodeDef::GatlingTower3, &Add<GatlingTower3>},
    {NodeDef::MineTower1, &Add<MineTower1>},         {NodeDef::MineTower2, &Add<MineTower2>},
    {NodeDef::MineTower3, &Add<MineTower3>},         {NodeDef::GaussTower1, &Add<GaussTower1>},
    {NodeDef::GaussTower2, &Add<GaussTower2>},       {NodeDef::GaussTower3, &Add<GaussTower3>},
    {NodeDef::PlasmaTower1, &Add<PlasmaTower1>},     {NodeDef::PlasmaTower2, &Add<PlasmaTower2>},
    {NodeDef::PlasmaTower3, &Add<PlasmaTower3>},     {NodeDef::TeslaTower1, &Add<TeslaTower1>},
    {NodeDef::TeslaTower2, &Add<TeslaTower2>},       {NodeDef::TeslaTower3, &Add<TeslaTower3>},
    {NodeDef::Rocket1Tower1, &Add<Rocket1Tower1>},   {NodeDef::Rocket1Tower2, &Add<Rocket1Tower2>},
    {NodeDef::Rocket1Tower3, &Add<Rocket1Tower3>},   {NodeDef::RadarTower1, &Add<RadarTower1>},
    {NodeDef::RadarTower2, &Add<RadarTower2>},       {NodeDef::RadarTower3, &Add<RadarTower3>},
    {NodeDef::CrystalTower1, &Add<CrystalTower1>},   {NodeDef::CrystalTower2, &Add<CrystalTower2>},
    {NodeDef::CrystalTower3, &Add<CrystalTower3>},   {NodeDef::RockTower, &Add<RockTower>},
};

// Fills in the numbers shared by all kinds first, then those that belong to one family.
void SetStats(ChrP1& tower, const TowerValues& v) {
    tower.base_attack = v.base_attack;
    tower.attack_grow_up_ratio = v.attack_grow_up_ratio;
    tower.base_attack_interval = v.base_attack_interval;
    tower.attack_interval_grow_up_ratio = v.attack_interval_grow_up_ratio;
    tower.base_attack_range = v.base_attack_range;
    tower.attack_range_grow_up_ratio = v.attack_range_grow_up_ratio;
    tower.per_second_rotate = v.per_second_rotate;
    // A cast that does not match gives null and the value is skipped, so every kind can pass
    // through the same code. Casting to the family class also matches the tier classes derived
    // from it, so one line serves a whole family.
    if (auto* tesla = dynamic_cast<TeslaTower*>(&tower)) tesla->attack_count = v.attack_count;
    if (auto* crystal = dynamic_cast<CrystalTower*>(&tower)) crystal->tower_attack_speed = v.tower_attack_speed;
    if (auto* radar = dynamic_cast<RadarTower*>(&tower)) radar->tower_attack_range = v.tower_attack_range;
}

// The model's moving parts, handed to the tower that drives them.
void WireModel(ChrP1& tower, const TowerModel& m) {
    tower.gun_head = m.head;
    tower.shell_pos = m.muzzle;
    if (auto* gatling = dynamic_cast<GatlingTower*>(&tower)) gatling->barrel = m.barrel;
    // An index past the end of the model's launcher list falls back to the muzzle. With two
    // launchers, launcher(1) is the second one, while launcher(2) and launcher(3) both give the
    // muzzle, so a model with few launchers still fills each firing point.
    auto launcher = [&](size_t i) { return i < m.launchers.size() ? m.launchers[i] : m.muzzle; };
    if (auto* rocket = dynamic_cast<Rocket1Tower*>(&tower)) rocket->shell_pos2 = launcher(1);
    // Tested apart from the line above and not as an alternative to it: an object that passes both
    // casts gets shell_pos2 there and the two further points here.
    if (auto* rocket = dynamic_cast<Rocket1Tower3*>(&tower)) {
        rocket->shell_pos3 = launcher(2);
        rocket->shell_pos4 = launcher(3);
    }
}

// Assembles one tower template. The component is added first because the later steps write into
// its fields; `kind` then decides the names, rarity, model, portrait and shell. `dust` is used by
// the rock alone.
GameObject* MakeTower(World& world, NodeDef kind, AddTower add, const TowerValues& v, ShellTemplates& shells,
                      GameObject* dust) {
    GameObject* root = world.CreateTemplate(NodeDefName(kind));
    ChrP1* tower = add(root);
    tower->detail_def = kind;
    tower->rarity = Player::GetTowerTowerRarity(kind);
    tower->chr_group = Group::P1;
    // An empty key in the values means the default one, formed from the kind's own name: a kind
    // named X gets "X_name" and "X_detail".
    tower->detail_name_key = v.name_key.empty() ? NodeDefName(kind) + "_name" : v.name_key;
    tower->detail_content_key = v.detail_key.empty() ? NodeDefName(kind) + "_detail" : v.detail_key;
    SetStats(*tower, v);
    // The model is built under this root and its parts go straight to the tower, so the gun head
    // and firing points belong to the same template as the component.
    WireModel(*tower, BuildTowerModel(world, root->transform(), ToInt(kind)));
    tower->detail_card_img = TowerPortraits::Of(kind);
    tower->shell = shells.ShellFor(kind, v);
    // Two classes need one more effect each. For other towers the casts give null and nothing is
    // set.
    if (auto* mine = dynamic_cast<MineTower*>(tower)) mine->particle = shells.MineBlast();
    if (auto* rock = dynamic_cast<RockTower*>(tower)) rock->dust = dust;
    // A rock has no level or grade worth a badge; every tower shows both.
    if (kind != NodeDef::RockTower) {
        // For a rock these three fields keep their initial values, so code that reads the stars or
        // the level must allow for a tower without them.
        tower->ui_star_parent = TowerBadges::BuildStarIcons(world, root->transform());
        GameObject* badge = TowerBadges::BuildLevelBadge(world, root->transform());
        tower->level_panel = badge;
        tower->level_text = LevelBadge::AddTo(badge)->text;
    }
    tower->attack_range_obj = TowerBadges::BuildRangeDisc(world, root->transform());
    // The panel has to exist before the next two lines, which add the wreck look and the progress
    // bar to it.
    tower->delete_panel = TowerBadges::BuildWreckPanel(world, root->transform());
    tower->delete_panel->AddComponent<WreckLook>();
    tower->delete_bar = ProgressBar::AddTo(tower->delete_panel.get());
    tower->status_parent = parts::Node(root, "status", Vector3(-0.32f, 0.9f, 0));
    return root;
}

// A card holds no model or stats, just the kind it stands for. The suffix keeps its template name
// apart from that of the tower of the same kind. Hammers are made here too, since they also need
// no more than a kind.
GameObject* MakeCard(World& world, NodeDef kind) {
    GameObject* root = world.CreateTemplate(NodeDefName(kind) + "_card");
    root->AddComponent<CardBase>()->tower_def = kind;
    return root;
}

// The number behind the enum value serves as both the template's name and the choice of badge: a
// core numbered 2 gives "core_2". Renumbering UpdateCore therefore changes both.
GameObject* MakeCoreBadge(World& world, UpdateCore core) {
    GameObject* root = world.CreateTemplate("core_" + std::to_string(static_cast<int>(core)));
    TowerBadges::BuildCoreBadge(world, root->transform(), static_cast<int>(core));
    return root;
}

// Looks the kind up by a linear search. A kind that has no row gets a plain ChrP1 and raises no
// error, so a new tower class needs its row in the table to take effect.
AddTower ClassOf(NodeDef kind) {
    for (const auto& [k, add] : kTowerClasses)
        if (k == kind) return add;
    return &Add<ChrP1>;
}

}  // namespace

// Writes the Player's fields directly and expects a current World, in which the templates are
// created. The values and the ShellTemplates are locals shared by every MakeTower call of this
// run.
void TowerTemplates::Build(Player& player) {
    World& world = World::Current();
    const TowerData values = TowerData::Load();
    ShellTemplates shells(world);
    // Fetched once, so that the rock template and the player's own dust field refer to the same
    // object.
    GameObject* dust = shells.Dust();
    using Field = Ref<GameObject> Player::*;
    // Rows are families and columns are tiers 1 to 3. Pointers to members let one loop fill fields
    // that have separate names.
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
    // Must match the table above row for row; a swapped row would put a card in the field of
    // another family.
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
    // The bound comes from the list of base kinds, so both tables need at least as many rows as
    // that list has entries.
    for (size_t f = 0; f < std::size(kTowerBaseKinds); ++f)
        for (int tier = 1; tier <= 3; ++tier) {
            // The three tiers of a family have consecutive numbers: with a base of 9, tier 3 is 9
            // + 3 - 1 = 11. The same tier - 1 picks the column in the tables.
            const NodeDef kind = static_cast<NodeDef>(ToInt(kTowerBaseKinds[f]) + tier - 1);
            // The subscripts bind tighter than `.*`, so the table yields the member pointer first
            // and that is then applied to the player.
            player.*towers[f][tier - 1] = MakeTower(world, kind, ClassOf(kind), values.Of(kind), shells, dust);
            player.*cards[f][tier - 1] = MakeCard(world, kind);
        }
    // The rock has a single tier, so it is built outside the loop with the same helpers.
    player.rock_tower = MakeTower(world, NodeDef::RockTower, ClassOf(NodeDef::RockTower),
                                  values.Of(NodeDef::RockTower), shells, dust);
    player.rock_tower_card = MakeCard(world, NodeDef::RockTower);
    player.hammer1 = MakeCard(world, NodeDef::Hammer1);
    player.hammer2 = MakeCard(world, NodeDef::Hammer2);
    player.hammer3 = MakeCard(world, NodeDef::Hammer3);
    player.update_core_status_Ruin = MakeCoreBadge(world, UpdateCore::Ruin);
    player.update_core_status_RangeUp = MakeCoreBadge(world, UpdateCore::RangeUp);
    player.update_core_status_Flame = MakeCoreBadge(world, UpdateCore::Flame);
    player.dust = dust;
    player.update_particle = shells.LevelUp();
    const Palette& pal = Palette::Get();
    // Emptied first because the loop appends: a second Build on the same player would otherwise
    // leave each grade in the lists twice.
    player.stars_color.clear();
    player.tower_shadow_color.clear();
    // Both lists grow in step, so one index gives a grade's colour and its tower shadow.
    for (const StarColors& grade : pal.stars) {
        player.stars_color.push_back(grade.color);
        player.tower_shadow_color.push_back(grade.tower_shadow);
    }
    player.coin_hud_color = pal.ui.coin_hud_color;
    player.gem_hud_color = pal.ui.gem_hud_color;
    player.default_level_color = pal.ui.default_level_color;
    player.default_level_minimap_color = pal.ui.default_level_minimap_color;
}

}  // namespace td
