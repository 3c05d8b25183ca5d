/*
 * Carries a run on the board from its boot through building, kills and arrivals. BootGame stores
 * the level's numbers, clears the last run through ResetGame and then lays the preset towers
 * through AddItemP1, the same path that records a tower in its cell, in p1s and in the counts.
 * Monsters enter p2s through AddItemP2, and MonsterDeath or BreastTheYarn settles the coins or
 * hearts. Tower, card and save flag lookups share one table of families, and highlights reach
 * PaintTable behind the flag floor_high_light.
 */
#include "board/Player.h"

#include "audio/SoundManager.h"
#include "board/DoorManager.h"
#include "board/PaintTable.h"
#include "characters/monsters/ChrP2.h"
#include "characters/towers/ChrP1.h"
#include "core/RunStats.h"
#include "engine/Animator.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Pool.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "interaction/BackpackPanelManager.h"
#include "interaction/CardBase.h"
#include "interaction/CardComposeManager.h"
#include "interaction/CoinManager.h"
#include "interaction/TowerCountManager.h"
#include "presentation/HUDText.h"
#include "screens/GameOver.h"
#include "screens/GuideManager.h"
#include "waves/DayManager.h"
#include "waves/DayNumber.h"
#include "waves/TimeManager.h"

#include <algorithm>

namespace td {

namespace {

using Field = Ref<GameObject> Player::*;

// One family of three tiers: its tier-1 kind, its tower and card templates, its save flags.
struct Family {
    NodeDef base;
    // Indexed by tier - 1, as are card and flag, so tier 3 is entry 2. Pointers to members let one
    // constant table serve any Player and any save record.
    Field tower[3];
    Field card[3];
    bool SaveJson::*flag[3];
};

// Pastes the tier numbers onto the names: (AcidTower1, acid, Tow_Acid) gives acid_tower1 to
// acid_tower3, acid_tower_card1 to acid_tower_card3 and the flags Tow_Acid1 to Tow_Acid3.
#define TD_FAMILY(kind, prefix, flagName)                                                              \
    Family {                                                                                           \
        NodeDef::kind, {&Player::prefix##_tower1, &Player::prefix##_tower2, &Player::prefix##_tower3}, \
            {&Player::prefix##_tower_card1, &Player::prefix##_tower_card2, &Player::prefix##_tower_card3}, \
            {&SaveJson::flagName##1, &SaveJson::flagName##2, &SaveJson::flagName##3},                  \
    }

// Remap, the template lookups and the save flags all read this table, so a new family needs its
// row here to take part in any of them. The rock tower and the hammers have no tiers of this form
// and are handled beside it.
const Family kFamilies[] = {
    TD_FAMILY(AcidTower1, acid, Tow_Acid),         TD_FAMILY(CrossbowTower1, crossbow, Tow_Crossbow),
    TD_FAMILY(MortarTower1, mortar, Tow_Mortar),   TD_FAMILY(GatlingTower1, gatling, Tow_Gatling),
    TD_FAMILY(MineTower1, mine, Tow_Mine),         TD_FAMILY(GaussTower1, gauss, Tow_Gauss),
    TD_FAMILY(PlasmaTower1, plasma, Tow_Plasma),   TD_FAMILY(TeslaTower1, tesla, Tow_Tesla),
    TD_FAMILY(Rocket1Tower1, rocket1, Tow_Rocket), TD_FAMILY(RadarTower1, radar, Tow_Radar),
    TD_FAMILY(CrystalTower1, crystal, Tow_Crystal),
};
#undef TD_FAMILY

const Field kHammerCards[] = {&Player::hammer1, &Player::hammer2, &Player::hammer3};
bool SaveJson::*const kHammerFlags[] = {&SaveJson::Hammer1, &SaveJson::Hammer2, &SaveJson::Hammer3};

// Takes a kind of any tier, since it is first reduced to its tier-1 kind. Null for kinds outside
// the table.
const Family* FamilyOf(NodeDef def) {
    NodeDef base = TowerBaseKind(def);
    for (const Family& f : kFamilies)
        if (f.base == base) return &f;
    return nullptr;
}

int HammerIndex(NodeDef def) {
    // Relies on the hammer kinds being numbered in a row: Hammer1 gives 0, the number two above it
    // gives 2, and anything else -1.
    int i = ToInt(def) - ToInt(NodeDef::Hammer1);
    return i >= 0 && i < 3 ? i : -1;
}

// The save flag of a kind, or null for a kind without one.
bool* SaveFlag(SaveJson& save, NodeDef def) {
    // Points into the record itself, so writing through the result changes what the next save
    // stores.
    if (const Family* f = FamilyOf(def)) return &(save.*(f->flag[TowerTier(def) - 1]));
    if (def == NodeDef::RockTower) return &save.Tow_Rock;
    if (int h = HammerIndex(def); h >= 0) return &(save.*kHammerFlags[h]);
    return nullptr;
}

void PlayAt(SoundDef sound, Vector3 at) {
    if (SoundManager* s = SoundManager::Instance.get()) s->PlaySound(sound, at);
}

}  // namespace

void Player::Remap(const Remapper& r) {
    for (Ref<GameObject>* f : {&bullet_parent, &particle_parent, &monster_p1_parent, &monster_p2_parent, &copy_trans,
                               &death_parent, &dust, &rock_tower, &rock_tower_card, &update_core_status_Flame,
                               &update_core_status_RangeUp, &update_core_status_Ruin, &update_particle})
        r(*f);
    for (Field f : kHammerCards) r(this->*f);
    for (const Family& fam : kFamilies)
        for (int i = 0; i < 3; ++i) {
            r(this->*fam.tower[i]);
            r(this->*fam.card[i]);
        }
    r(camera_ctl);
}

void Player::Start() {
    Screen::SetSleepTimeout(-1);
    if (CoinManager* wallet = CoinManager::Instance.get()) wallet->Reset();
    if (BackpackPanelManager* pack = BackpackPanelManager::Instance.get()) pack->ClickStart1();
}

// Null off the board or without a GameState, so callers may pass coordinates unchecked.
AStarNode* Player::BoardNode(int x, int y) {
    GameState* gs = GameState::Instance.get();
    if (!gs || x < 0 || y < 0 || x >= GameState::grid_width || y >= GameState::grid_height) return nullptr;
    return &gs->game_layout[static_cast<size_t>(x)][static_cast<size_t>(y)];
}

void Player::ResetGrid() {
    GameState* gs = GameState::Instance.get();
    auto set = [gs](int x, int y, NodeDef v) { gs->game_layout[static_cast<size_t>(x)][static_cast<size_t>(y)].value = v; };
    // Nodes are overwritten in place. Their addresses stay the same, which the entrance lists and
    // remembered routes depend on.
    for (int x = 0; x < GameState::grid_width; ++x)
        for (int y = 0; y < GameState::grid_height; ++y)
            gs->game_layout[static_cast<size_t>(x)][static_cast<size_t>(y)] = AStarNode(NodeDef::Empty, x, y);
    // The two-cell border on every side, each side with its entrance and corridor.
    for (int i = 0; i < GameState::grid_width; ++i) {
        // One index serves rows and columns alike because the board is square.
        for (int edge : {0, 1, 17, 18}) {
            set(i, edge, NodeDef::None);
            set(edge, i, NodeDef::None);
        }
    }
    // Must follow the border, which has just set cells such as (5, 17) and (1, 7) to None.
    for (auto [x, y] : {std::pair{5, 17}, {5, 16}, {2, 7}, {1, 7}, {17, 11}, {16, 11}}) set(x, y, NodeDef::DoNotPlace);
    for (auto [x, y] : {std::pair{5, 18}, {0, 7}, {18, 11}}) set(x, y, NodeDef::Start);
    // The end and the block around it.
    for (int x = 13; x <= 16; ++x)
        for (int y = 2; y <= 4; ++y) set(x, y, NodeDef::DoNotPlace);
    set(15, 5, NodeDef::DoNotPlace);
    set(16, 5, NodeDef::DoNotPlace);
    set(14, 3, NodeDef::End);
    // Taken after the end has been written into the block of DoNotPlace cells that also covers
    // (14, 3).
    gs->grid_end = BoardNode(14, 3);
    // This order is the fixed numbering of the entrances: 0 is used in every level, 1 belongs to
    // door1 and 2 to door2. BootGame and EntranceOf both rely on it.
    gs->grid_start_prefab = {BoardNode(5, 18), BoardNode(0, 7), BoardNode(18, 11)};
    gs->ResetState();
}

void Player::ResetGame() {
    if (guide_start_) StopCoroutine(guide_start_);
    guide_start_ = 0;
    // This tally belongs to Player; td::RunStats below is a separate singleton, so each needs its
    // own reset.
    run_stats = RunStats{};
    if (td::RunStats* stats = td::RunStats::Instance.get()) stats->Reset();
    // Zeroed here because BootGame lays its preset towers afterwards and AddItemP1 counts each of
    // them.
    if (TowerCountManager* counts = TowerCountManager::Instance.get()) {
        counts->SetTowerCount(0);
        counts->SetRockCount(0);
    }
    if (TimeManager* clock = TimeManager::Instance.get()) clock->ResetTime();
    if (DayManager* days = DayManager::Instance.get()) days->ResetDay();
    ResetGrid();
    ResetClickFloor();
    if (CardComposeManager* compose = CardComposeManager::Instance.get()) compose->Hide();
    if (CoinManager* wallet = CoinManager::Instance.get()) wallet->Reset();
    if (DayNumber* banner = DayNumber::Instance.get()) banner->Show();
    if (BackpackPanelManager* pack = BackpackPanelManager::Instance.get()) pack->ClickStart1();
    if (GameOver* over = GameOver::Instance.get()) over->ResetStatus();
}

void Player::BootGame(const GameState::Board& nodes, int checkpoint, int max_round, bool door1, bool door2) {
    GameState* gs = GameState::Instance.get();
    gs->checkpoint = checkpoint;
    gs->finish_round = max_round;
    gs->boss_count = 0;
    // Has to come before the layout is laid: it empties the board and sets the counts back to
    // zero.
    ResetGame();
    // The first level's tutorial opens a moment into its run; ResetGame calls it off when the
    // run ends sooner, so it never opens over another run.
    if (checkpoint == 1)
        guide_start_ = StartCoroutine(GameState::Invoke_Method(
            [this] {
                // Cleared first, so that a later ResetGame does not try to stop a coroutine that
                // has already fired.
                guide_start_ = 0;
                if (GuideManager* guide = GuideManager::Instance.get()) guide->Guide();
            },
            2));
    // Holds just the entrances in use. With door2 alone open it has two entries and entrance 2
    // sits at index 1, so an index here is not an entrance number.
    gs->grid_start.clear();
    gs->grid_start.push_back(gs->grid_start_prefab[0]);
    if (door1) gs->grid_start.push_back(gs->grid_start_prefab[1]);
    if (door2) gs->grid_start.push_back(gs->grid_start_prefab[2]);
    if (DoorManager* doors = DoorManager::Instance.get()) {
        doors->OpenDoor1(door1);
        doors->OpenDoor2(door2);
    }
    current_map_nodes = nodes;
    // Nodes that are not empty but have no tower template are passed along too; AddItemP1 drops
    // them without touching the board.
    for (size_t x = 0; x < nodes.size(); ++x)
        for (size_t y = 0; y < nodes[x].size(); ++y)
            if (nodes[x][y].value != NodeDef::Empty) AddItemP1(nodes[x][y], 0, Star::Star1);
    // Once the delayed call has switched the animator off, later boots skip this block unless
    // something enables it again.
    if (camera_ctl && camera_ctl->enabled()) {
        camera_ctl->SetTrigger("boot");
        StartCoroutine(GameState::Invoke_Method(
            [this] {
                if (camera_ctl) camera_ctl->SetEnabled(false);
            },
            2));
    }
}

void Player::AddItemP1(const AStarNode& node, int /*level*/, Star star) {
    // Stars choose the tier of the template: one or two stars give tier 1, three or four give tier
    // 2, five give tier 3. An AcidTower1 node with Star3 is therefore built from acid_tower2.
    TowerRarity rarity = TowerRarity::Level1;
    if (star == Star::Star3 || star == Star::Star4) rarity = TowerRarity::Level2;
    if (star == Star::Star5) rarity = TowerRarity::Level3;
    const int s = static_cast<int>(star);
    GameObject* tmpl = s >= 1 && s <= 5 ? GetMonsterPrefab(GetMonsterCardDef(node.value, rarity)) : nullptr;
    AStarNode* cell = BoardNode(node.x, node.y);
    // Everything is checked before anything is created, so a refused call leaves cell, list and
    // counts as they were.
    if (!tmpl || !cell || !monster_p1_parent) return;

    World& world = World::Current();
    GameObject* obj = world.Instantiate(tmpl, monster_p1_parent->transform(),
                                        Vector3(static_cast<float>(node.x), 0, static_cast<float>(node.y)));
    ChrP1* tower = obj->GetComponent<ChrP1>();
    // A template without a ChrP1 cannot be registered, so its fresh copy is removed again before
    // the cell is written.
    if (!tower) {
        world.Destroy(obj);
        return;
    }
    tower->SetStar(star);
    p1s.push_back(tower);
    tower->point = BoardCell{node.x, node.y};
    tower->SetLevel(1);

    cell->obj = obj;
    cell->script = tower;
    // Keeps the kind that was asked for, not the tier the stars picked for the template.
    cell->value = node.value;
    if (td::RunStats* stats = td::RunStats::Instance.get()) stats->NoteTowerBuilt(tower, node.value);

    if (dust && particle_parent) {
        Vector3 p = obj->transform()->position();
        world.Instantiate(dust.get(), Vector3(p.x, 0.1f, p.z), Quat::Identity(), particle_parent->transform());
    }
    // Must come after the cell is written: the route search reads the walls from the board, and
    // monsters would otherwise plan through the new tower.
    GenerateP2NavPath();
    if (TowerCountManager* counts = TowerCountManager::Instance.get()) {
        if (node.value == NodeDef::RockTower)
            counts->AddRock();
        else
            counts->AddTower();
    }
}

// Lowers the matching count and then unregisters the tower. The cell and the game object are not
// touched here, so clearing them is up to the caller.
void Player::DeleteItemP1(ChrP1* p1) {
    if (TowerCountManager* counts = TowerCountManager::Instance.get()) {
        if (p1->detail_def == NodeDef::RockTower)
            counts->DiffRock();
        else
            counts->DiffTower();
    }
    ForgetItemP1(p1);
}

// Unregisters without changing the tower or rock count, which is the difference from DeleteItemP1.
// A tower no longer in the list is simply not found.
void Player::ForgetItemP1(ChrP1* p1) {
    if (td::RunStats* stats = td::RunStats::Instance.get()) stats->NoteTowerGone(p1);
    auto it = std::find(p1s.begin(), p1s.end(), p1);
    if (it != p1s.end()) p1s.erase(it);
}

// The fixed number of the entrance a new monster stands on (0 when it is on none).
static int EntranceOf(const ChrP2* p2) {
    const Vector3 p = p2->transform()->localPosition();
    // Compares with the full list of entrances, so the number does not depend on which doors are
    // open. Adding 0.5 rounds to the nearest cell: a monster at (17.98, 11.02) matches (18, 11)
    // and gives 2.
    const auto& doors = GameState::Instance->grid_start_prefab;
    for (size_t i = 0; i < doors.size(); ++i)
        if (doors[i] && doors[i]->x == static_cast<int>(p.x + 0.5f) && doors[i]->y == static_cast<int>(p.z + 0.5f))
            return static_cast<int>(i);
    return 0;
}

void Player::AddItemP2(ChrP2* p2) {
    p2s.push_back(p2);
    run_stats.spawned += 1;
    if (td::RunStats* stats = td::RunStats::Instance.get()) stats->NoteSpawn(static_cast<ChrBase*>(p2), EntranceOf(p2));
}

void Player::DeleteItemP2(ChrP2* p2) { ForgetItemP2(p2); }

void Player::ForgetItemP2(ChrP2* p2) {
    auto it = std::find(p2s.begin(), p2s.end(), p2);
    if (it != p2s.end()) p2s.erase(it);
}

void Player::GenerateP2NavPath() {
    // A monster that finds no way at all leaves the list while we walk it, so walk a copy and
    // skip those no longer registered. The list keeps its order, so each one is looked for from
    // where the one before it stood, and from the front only if that misses.
    std::vector<ChrP2*> monsters = p2s;
    size_t at = 0;
    for (ChrP2* m : monsters) {
        // Clamped because the list may have shrunk since the last round: with `at` 5 and four
        // monsters left, the first search covers nothing and the second covers the whole list.
        const auto from = p2s.begin() + static_cast<std::ptrdiff_t>(std::min(at, p2s.size()));
        auto it = std::find(from, p2s.end(), m);
        if (it == p2s.end()) it = std::find(p2s.begin(), from, m);
        if (it == p2s.end()) continue;
        at = static_cast<size_t>(it - p2s.begin());
        m->UpdateNavPath();
    }
}

int Player::MonsterReward(const ChrP2* chr) const {
    // More entrances in use mean a smaller reward for each monster.
    const int n = static_cast<int>(GameState::Instance->grid_start.size());
    const int L = chr->level;
    switch (chr->monster_type) {
        case MonsterType::Normal:
            // At level 9 the base is 9 / 3 + 7 = 10 coins: 10 with one entrance, 7 with two (7.14
            // cut down) and 5 with three (5.55 cut down).
            if (n == 1) return L / 3 + 7;
            if (n == 2) return static_cast<int>(static_cast<float>(L / 3 + 7) / 1.4f);
            if (n == 3) return static_cast<int>(static_cast<float>(L / 3 + 7) / 1.8f);
            return 4;
        // The division by n is in whole numbers and comes before the factor: at level 9 with two
        // entrances, 13 / 2 gives 6, so an elite pays 9 and a boss 6 * 5 + 100 = 130. The test of
        // n keeps an empty entrance list from dividing by zero.
        case MonsterType::Elites: return n > 0 ? static_cast<int>(static_cast<float>((L / 3 + 10) / n) * 1.5f) : 0;
        case MonsterType::Boss: return n > 0 ? ((L / 3 + 10) / n) * 5 + 100 : 0;
        case MonsterType::Animal: return 0;
    }
    return 0;
}

// Settles a kill but does not take the monster out of p2s; that is left to DeleteItemP2 or
// ForgetItemP2.
void Player::MonsterDeath(ChrP2* chr) {
    run_stats.killed += 1;
    if (td::RunStats* stats = td::RunStats::Instance.get())
        stats->NoteKill(static_cast<ChrBase*>(chr), chr->monster_type != MonsterType::Animal ? MonsterReward(chr) : 0);
    // An animal counts as killed and makes its sound, but brings neither coins nor experience.
    if (chr->monster_type != MonsterType::Animal) {
        const int coins = MonsterReward(chr);
        if (HUDText* hud = HUDText::Instance.get()) hud->Add(coins, coin_hud_color, 0, chr->transform());
        if (CoinManager* wallet = CoinManager::Instance.get()) wallet->AddCoin(coins);
        if (chr->monster_type == MonsterType::Boss) GameState::Instance->boss_count += 1;
        // Experience equals the coins paid, so a level or entrance count that changes the reward
        // changes both.
        AddExp(coins);
    }
    PlayAt(SoundDef::CuteChrDie, chr->transform()->position());
}

void Player::BreastTheYarn(ChrP2* chrP2) {
    // Drawn once and kept, so the statistics and the wallet are given the same number.
    const int hearts = chrP2->monster_type == MonsterType::Boss ? 40 : Random::Range(5, 10);
    run_stats.arrived += 1;
    if (td::RunStats* stats = td::RunStats::Instance.get()) stats->NoteArrival(static_cast<ChrBase*>(chrP2), hearts);
    if (CoinManager* wallet = CoinManager::Instance.get()) wallet->DiffHeart(hearts);
    PlayAt(SoundDef::House, chrP2->transform()->position());
    // Unregistered before Delete, so that later walks over p2s do not meet a deleted monster.
    DeleteItemP2(chrP2);
    chrP2->Delete();
}

void Player::AddExp(int exp) {
    // Levelling never changes the list, but keep to the towers registered when the reward came.
    const PoolVector<ChrP1*> towers(p1s.begin(), p1s.end());  // every kill: no heap
    // Each tower gets the full amount, not a share: a kill worth 10 gives 10 to every registered
    // tower.
    for (ChrP1* t : towers) t->AddExp(exp);
}

void Player::Resurrection() {
    if (DayManager* days = DayManager::Instance.get()) days->Resurrection();
    if (CoinManager* wallet = CoinManager::Instance.get()) {
        wallet->AddHeart(100);
        wallet->AddGem(100);
        wallet->AddCoin(1000);
    }
}

void Player::ResetClickFloor() {
    DestroyHighLightCube();
    GameState* gs = GameState::Instance.get();
    // UnSelect is called while the selection is still set, and the pointer is cleared afterwards
    // even if the object has no CardBase. The tower below follows the same order.
    if (gs->select_card)
        if (CardBase* card = gs->select_card->GetComponent<CardBase>()) card->UnSelect();
    gs->select_card = nullptr;
    if (gs->select_tower)
        if (ChrP1* tower = gs->select_tower->GetComponent<ChrP1>()) tower->UnSelect();
    gs->select_tower = nullptr;
    gs->click_floor_bhv = ClickFloorBehavior::SelectItem;
}

// Like ResetClickFloor, except that a selected tower stays selected.
void Player::CancelSelectCard() {
    DestroyHighLightCube();
    GameState* gs = GameState::Instance.get();
    if (gs->select_card)
        if (CardBase* card = gs->select_card->GetComponent<CardBase>()) card->UnSelect();
    gs->select_card = nullptr;
    gs->click_floor_bhv = ClickFloorBehavior::SelectItem;
}

// Ends the click mode and its highlight but leaves both the selected card and the selected tower
// alone.
void Player::CancelDelMonster() {
    DestroyHighLightCube();
    GameState::Instance->click_floor_bhv = ClickFloorBehavior::SelectItem;
}

// The first highlight holds: while floor_high_light is set, a further call paints nothing, even
// with another rule. To change from one highlight to another, call DestroyHighLightCube in
// between.
template <class Fn>
void Player::Highlight(Fn&& fn) {
    if (floor_high_light) return;
    if (PaintTable* painter = PaintTable::Instance.get()) fn(*painter);
    floor_high_light = true;
}

void Player::HighLightEmptyCubeAndTowerCube() { Highlight([](PaintTable& p) { p.HighLightEmptyCubeAndTowerCube(); }); }
void Player::HighLightTowerCube() { Highlight([](PaintTable& p) { p.HighLightTowerCube(); }); }
void Player::HighLightTowerCube_maxlevel() { Highlight([](PaintTable& p) { p.HighLightTowerCube_maxlevel(); }); }
void Player::HighLightTowerCube_maxlevel(Star star) {
    Highlight([star](PaintTable& p) { p.HighLightTowerCube_maxlevel(star); });
}
void Player::HighLightUpdateCube() { Highlight([](PaintTable& p) { p.HighLightUpdateCube(); }); }

void Player::DestroyHighLightCube() {
    // Without a highlight there is nothing to take back, so callers may use this freely and the
    // floor is not repainted.
    if (!floor_high_light) return;
    if (PaintTable* painter = PaintTable::Instance.get()) painter->DestroyHighLightCube();
    floor_high_light = false;
}

GameObject* Player::GetMonsterPrefab(NodeDef def) const {
    // Kinds found in the table have tiers 1 to 3, hence the - 1. The result is also null when the
    // template of that tier has not been set.
    if (const Family* f = FamilyOf(def)) return (this->*f->tower[TowerTier(def) - 1]).get();
    if (def == NodeDef::RockTower) return rock_tower.get();
    return nullptr;
}

GameObject* Player::GetMonsterCardPrefab(NodeDef def) const {
    // The kind itself carries the tier here, while the overload below takes it from `level`.
    if (const Family* f = FamilyOf(def)) return (this->*f->card[TowerTier(def) - 1]).get();
    if (def == NodeDef::RockTower) return rock_tower_card.get();
    if (int h = HammerIndex(def); h >= 0) return (this->*kHammerCards[h]).get();
    return nullptr;
}

GameObject* Player::GetMonsterCardPrefab(NodeDef def, TowerRarity level) const {
    if (def == NodeDef::RockTower) return rock_tower_card.get();
    const Family* f = FamilyOf(def);
    const int tier = static_cast<int>(level);
    // Because `level` names the tier, only a tier-1 kind is accepted: a tier-2 kind gives null
    // whatever the level. Hammers have no family and give null as well.
    if (!f || f->base != def || tier < 1 || tier > 3) return nullptr;
    return (this->*f->card[tier - 1]).get();
}

// Moves a kind to the tier of `level`, whatever tier it came in with: the tier-3 acid kind with
// Level2 becomes AcidTower1 + 1. This relies on the tiers of a family being numbered in a row. The
// rock tower has one form and ignores the level; for other kinds a level outside 1 to 3 gives
// None.
NodeDef Player::GetMonsterCardDef(NodeDef def, TowerRarity level) {
    const int tier = static_cast<int>(level);
    const bool valid = tier >= 1 && tier <= 3;
    if (def == NodeDef::RockTower) return NodeDef::RockTower;
    if (def == NodeDef::Hammer1) return valid ? static_cast<NodeDef>(ToInt(NodeDef::Hammer1) + tier - 1) : NodeDef::None;
    NodeDef base = TowerBaseKind(def);
    if (base == NodeDef::None || !valid) return NodeDef::None;
    return static_cast<NodeDef>(ToInt(base) + tier - 1);
}

TowerRarity Player::GetTowerTowerRarity(NodeDef def) {
    const int tier = TowerTier(def);
    // A kind without tiers counts as Level1.
    return tier == 0 ? TowerRarity::Level1 : static_cast<TowerRarity>(tier);
}

bool Player::GetSaveIsEnable(NodeDef tower_def) {
    GameState* gs = GameState::Instance.get();
    bool* flag = gs ? SaveFlag(gs->saveJson, tower_def) : nullptr;
    // A kind that has no save flag reads as not enabled, as does any kind while there is no
    // GameState.
    return flag && *flag;
}

void Player::UnlockSaveJson(NodeDef def) {
    GameState* gs = GameState::Instance.get();
    if (!gs) return;
    // A hammer's flag is left as it is, though the record is still saved below.
    if (HammerIndex(def) < 0)
        if (bool* flag = SaveFlag(gs->saveJson, def)) *flag = true;
    gs->save();
}

}  // namespace td
