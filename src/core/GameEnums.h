// The game's shared vocabulary: what stands on a board cell, which tower or card kind is meant,
// star grades, sides, animation states, tap modes, cores, currencies and build channels.
//
// Every enumeration is a 32-bit integer and its numbers are part of the game: cell contents are
// compared against ranges, card counts are keyed by them, and the gaps between tower families
// are real gaps (a value such as 34 is a kind without an entry and blocks a cell).
#pragma once

#include <cstdint>
#include <string>

namespace td {

enum class NodeDef : int32_t {
    Empty = 0,
    Start = 1,
    End = 6,
    DoNotPlace = 7,
    AcidTower1 = 9, AcidTower2 = 10, AcidTower3 = 11,
    CrossbowTower1 = 12, CrossbowTower2 = 13, CrossbowTower3 = 14,
    MortarTower1 = 15, MortarTower2 = 16, MortarTower3 = 17,
    GatlingTower1 = 18, GatlingTower2 = 19, GatlingTower3 = 20,
    MineTower1 = 21, MineTower2 = 22, MineTower3 = 23,
    GaussTower1 = 24, GaussTower2 = 25, GaussTower3 = 26,
    PlasmaTower1 = 27, PlasmaTower2 = 28, PlasmaTower3 = 29,
    TeslaTower1 = 30, TeslaTower2 = 31, TeslaTower3 = 32,
    Rocket1Tower1 = 36, Rocket1Tower2 = 37, Rocket1Tower3 = 38,
    RadarTower1 = 100, RadarTower2 = 101, RadarTower3 = 102,
    CrystalTower1 = 103, CrystalTower2 = 104, CrystalTower3 = 105,
    RockTower = 106,
    Hammer1 = 107, Hammer2 = 108, Hammer3 = 109,
    None = 255,
};

enum class Star : int32_t { Star1 = 1, Star2 = 2, Star3 = 3, Star4 = 4, Star5 = 5 };

enum class TowerRarity : int32_t { Level1 = 1, Level2 = 2, Level3 = 3 };

enum class Group : int32_t { None = 0, P1 = 1, P2 = 2, Animal = 3 };

enum class MonsterType : int32_t { Normal = 0, Elites = 1, Boss = 2, Animal = 3 };

enum class AnimState : int32_t {
    None = 0, Idle = 1, Walk = 2, Runing = 3, Attack = 4, Death = 5, Roar = 6, Throw = 7, Fall = 8, GetUp = 9,
};

enum class ClickFloorBehavior : int32_t {
    AddItem = 0, DelItem = 1, SelectItem = 2, UpdateItem = 3, UpgradeStar = 4, AddMaterial = 5,
};

enum class UpdateCore : int32_t { None = 0, Ruin = 1, RangeUp = 2, Flame = 3 };

enum class Payment_Method : int32_t { Coin = 0, Gem = 1, Food = 2, Skin = 3 };

enum class AdChannel : int32_t { Google = 1, TapTap = 2 };

constexpr int32_t ToInt(NodeDef def) { return static_cast<int32_t>(def); }

// The eleven tower families are runs of three values, tier 1 first.
constexpr NodeDef kTowerBaseKinds[] = {
    NodeDef::AcidTower1,  NodeDef::CrossbowTower1, NodeDef::MortarTower1, NodeDef::GatlingTower1,
    NodeDef::MineTower1,  NodeDef::GaussTower1,    NodeDef::PlasmaTower1, NodeDef::TeslaTower1,
    NodeDef::Rocket1Tower1, NodeDef::RadarTower1,  NodeDef::CrystalTower1,
};

// Tier-1 kind of the family `def` belongs to, or None for every other value.
constexpr NodeDef TowerBaseKind(NodeDef def) {
    for (NodeDef base : kTowerBaseKinds)
        if (ToInt(def) >= ToInt(base) && ToInt(def) < ToInt(base) + 3) return base;
    return NodeDef::None;
}

// 1 to 3 for a family member, 0 otherwise.
constexpr int TowerTier(NodeDef def) {
    NodeDef base = TowerBaseKind(def);
    return base == NodeDef::None ? 0 : ToInt(def) - ToInt(base) + 1;
}

// The member name ("AcidTower1", "RockTower"), or the number for a value without a name.
std::string NodeDefName(NodeDef def);

}  // namespace td
