// The board service: owns the board and everything on it.
//
// It builds the board frame (two-cell border, three entrances with their corridors, the end
// block), boots a level from a preset layout, creates towers and rocks on cells, keeps the
// registries of live towers (`p1s`) and monsters (`p2s`) in order of creation, pays kills,
// charges monsters that reach the end, forwards highlighting to the painter, and holds the
// scene parents, templates and colours the other systems create things from. It also answers
// the catalogue lookups from a kind to its tower model, its card, another tier and its save flag.
#pragma once

#include "core/AStarNode.h"
#include "core/GameEnums.h"
#include "core/GameState.h"
#include "engine/Singleton.h"
#include "engine/Math.h"

#include <vector>

namespace td {

class Animator;
class ChrP1;
class ChrP2;

class Player : public Singleton<Player> {
    COMPONENT(Player)
public:
    Ref<GameObject> bullet_parent;
    Ref<GameObject> particle_parent;
    Ref<GameObject> monster_p1_parent;
    Ref<GameObject> monster_p2_parent;
    Ref<GameObject> copy_trans;
    Ref<GameObject> death_parent;
    Ref<GameObject> dust;
    Ref<GameObject> hammer1, hammer2, hammer3;
    Ref<GameObject> acid_tower1, acid_tower2, acid_tower3, acid_tower_card1, acid_tower_card2, acid_tower_card3;
    Ref<GameObject> crossbow_tower1, crossbow_tower2, crossbow_tower3, crossbow_tower_card1, crossbow_tower_card2,
        crossbow_tower_card3;
    Ref<GameObject> mortar_tower1, mortar_tower2, mortar_tower3, mortar_tower_card1, mortar_tower_card2,
        mortar_tower_card3;
    Ref<GameObject> gatling_tower1, gatling_tower2, gatling_tower3, gatling_tower_card1, gatling_tower_card2,
        gatling_tower_card3;
    Ref<GameObject> mine_tower1, mine_tower2, mine_tower3, mine_tower_card1, mine_tower_card2, mine_tower_card3;
    Ref<GameObject> gauss_tower1, gauss_tower2, gauss_tower3, gauss_tower_card1, gauss_tower_card2, gauss_tower_card3;
    Ref<GameObject> plasma_tower1, plasma_tower2, plasma_tower3, plasma_tower_card1, plasma_tower_card2,
        plasma_tower_card3;
    Ref<GameObject> radar_tower1, radar_tower2, radar_tower3, radar_tower_card1, radar_tower_card2, radar_tower_card3;
    Ref<GameObject> tesla_tower1, tesla_tower2, tesla_tower3, tesla_tower_card1, tesla_tower_card2, tesla_tower_card3;
    Ref<GameObject> rocket1_tower1, rocket1_tower2, rocket1_tower3, rocket1_tower_card1, rocket1_tower_card2,
        rocket1_tower_card3;
    Ref<GameObject> crystal_tower1, crystal_tower2, crystal_tower3, crystal_tower_card1, crystal_tower_card2,
        crystal_tower_card3;
    Ref<GameObject> rock_tower, rock_tower_card;
    Ref<GameObject> update_core_status_Flame, update_core_status_RangeUp, update_core_status_Ruin;
    Ref<Animator> camera_ctl;
    bool floor_high_light = false;
    std::vector<Color> stars_color;
    std::vector<Color> tower_shadow_color;
    Color coin_hud_color{1, 0.85f, 0.2f, 1};
    Color gem_hud_color{0.4f, 0.8f, 1, 1};
    Color default_level_color{1, 1, 1, 1};
    Color default_level_minimap_color{1, 1, 1, 1};
    Ref<GameObject> update_particle;
    std::vector<ChrP1*> p1s;  // every live tower and rock, in order of creation
    std::vector<ChrP2*> p2s;  // every live monster, in order of creation
    GameState::Board current_map_nodes{};
    // What happened to the monsters of the current run (reset when a level boots).
    struct RunStats {
        int spawned = 0;  // registered on the board
        int killed = 0;   // died on the board
        int arrived = 0;  // reached the end
    } run_stats;

    void Remap(const Remapper& r) override;
    void Start() override;

    void ResetGrid();
    void ResetGame();
    void BootGame(const GameState::Board& nodes, int checkpoint, int max_round, bool door1, bool door2);
    void AddItemP1(const AStarNode& node, int level, Star star);
    void DeleteItemP1(ChrP1* p1);
    void AddItemP2(ChrP2* p2);
    void DeleteItemP2(ChrP2* p2);
    std::vector<ChrP1*>& GetChrP1s() { return p1s; }
    std::vector<ChrP2*>& GetChrP2s() { return p2s; }
    void GenerateP2NavPath();
    void MonsterDeath(ChrP2* chr);
    void BreastTheYarn(ChrP2* chrP2);
    void AddExp(int exp);
    void Resurrection();
    void ResetClickFloor();
    void CancelSelectCard();
    void CancelDelMonster();

    void HighLightEmptyCubeAndTowerCube();
    void HighLightTowerCube();
    void HighLightTowerCube_maxlevel();
    void HighLightTowerCube_maxlevel(Star star);
    void HighLightUpdateCube();
    void DestroyHighLightCube();

    // Catalogue: kind -> tower model, card, other tier, tier, save flag.
    GameObject* GetMonsterPrefab(NodeDef def) const;
    GameObject* GetMonsterCardPrefab(NodeDef def) const;
    GameObject* GetMonsterCardPrefab(NodeDef def, TowerRarity level) const;
    static NodeDef GetMonsterCardDef(NodeDef def, TowerRarity level);
    static TowerRarity GetTowerTowerRarity(NodeDef def);
    static bool GetSaveIsEnable(NodeDef tower_def);
    static void UnlockSaveJson(NodeDef def);

    // The node of cell (x, y) of the live board, or null off the board or without a game state.
    static AStarNode* BoardNode(int x, int y);
    // Drops a tower or monster that is being freed from the registries (no counting, no reward).
    void ForgetItemP1(ChrP1* p1);
    void ForgetItemP2(ChrP2* p2);
    int MonsterReward(const ChrP2* chr) const;

private:
    template <class Fn>
    void Highlight(Fn&& fn);

    RoutineHandle guide_start_ = 0;  // the tutorial's delayed start, while it waits
};

}  // namespace td
