// The shared enumerations' numbers (gaps included) and the cell-to-position rule.
#include "core/BoardCell.h"
#include "core/GameEnums.h"

#include <gtest/gtest.h>

#include <set>

using namespace td;

// Pins the numeric values and names of the shared enumerations, and the conversion between board
// cells and local positions. Tower kinds are checked from two sides: a table of fixed numbers,
// then a sweep over 0 to 255 that derives tier and base kind by arithmetic. Code that computes a
// tier from a number depends on these values, so inserting or reordering an enumerator shows up
// here. The last test turns positions into cells and one cell back into a position.
TEST(Vocabulary, NodeDefNumbersAndNames) {
    struct Case {
        NodeDef def;
        int value;
        const char* name;
    };
    const Case cases[] = {
        {NodeDef::Empty, 0, "Empty"},           {NodeDef::Start, 1, "Start"},
        {NodeDef::End, 6, "End"},               {NodeDef::DoNotPlace, 7, "DoNotPlace"},
        {NodeDef::AcidTower1, 9, "AcidTower1"}, {NodeDef::AcidTower3, 11, "AcidTower3"},
        {NodeDef::CrossbowTower1, 12, "CrossbowTower1"}, {NodeDef::MortarTower2, 16, "MortarTower2"},
        {NodeDef::GatlingTower3, 20, "GatlingTower3"}, {NodeDef::MineTower1, 21, "MineTower1"},
        {NodeDef::MineTower3, 23, "MineTower3"}, {NodeDef::GaussTower1, 24, "GaussTower1"},
        {NodeDef::PlasmaTower3, 29, "PlasmaTower3"}, {NodeDef::TeslaTower3, 32, "TeslaTower3"},
        {NodeDef::Rocket1Tower1, 36, "Rocket1Tower1"}, {NodeDef::Rocket1Tower3, 38, "Rocket1Tower3"},
        {NodeDef::RadarTower1, 100, "RadarTower1"}, {NodeDef::CrystalTower3, 105, "CrystalTower3"},
        {NodeDef::RockTower, 106, "RockTower"}, {NodeDef::Hammer1, 107, "Hammer1"},
        {NodeDef::Hammer3, 109, "Hammer3"},     {NodeDef::None, 255, "None"},
    };
    static_assert(sizeof(NodeDef) == 4);
    for (const Case& c : cases) {
        EXPECT_EQ(ToInt(c.def), c.value) << c.name;
        EXPECT_EQ(NodeDefName(c.def), c.name);
    }
}

TEST(Vocabulary, FamiliesAreRunsOfThreeAndGapsHaveNoKind) {
    std::set<int> members;
    for (NodeDef base : kTowerBaseKinds)
        for (int t = 1; t <= 3; ++t) {
            // The tiers of a family are consecutive numbers: AcidTower1 is 9, so t = 3 gives 9 + 3
            // - 1 = 11, AcidTower3.
            NodeDef def = static_cast<NodeDef>(ToInt(base) + t - 1);
            members.insert(ToInt(def));
            EXPECT_EQ(TowerBaseKind(def), base) << ToInt(def);
            EXPECT_EQ(TowerTier(def), t) << ToInt(def);
        }
    // Eleven families of three tiers. The set drops duplicates, so two families that overlapped
    // would give fewer than 33.
    EXPECT_EQ(members.size(), 33u);
    for (int v = 0; v <= 255; ++v) {
        if (members.count(v)) continue;
        EXPECT_EQ(TowerTier(static_cast<NodeDef>(v)), 0) << v;
        EXPECT_EQ(TowerBaseKind(static_cast<NodeDef>(v)), NodeDef::None) << v;
    }
    // A number without an enumerator, such as 34 in the gap after the Tesla towers, is named by
    // its digits.
    EXPECT_EQ(NodeDefName(static_cast<NodeDef>(34)), "34");
}

TEST(Vocabulary, OtherEnumerationsKeepTheirNumbers) {
    EXPECT_EQ(static_cast<int>(Star::Star1), 1);
    EXPECT_EQ(static_cast<int>(Star::Star5), 5);
    EXPECT_EQ(static_cast<int>(TowerRarity::Level3), 3);
    EXPECT_EQ(static_cast<int>(Group::Animal), 3);
    EXPECT_EQ(static_cast<int>(MonsterType::Boss), 2);
    EXPECT_EQ(static_cast<int>(AnimState::Runing), 3);
    EXPECT_EQ(static_cast<int>(AnimState::GetUp), 9);
    EXPECT_EQ(static_cast<int>(ClickFloorBehavior::SelectItem), 2);
    EXPECT_EQ(static_cast<int>(ClickFloorBehavior::AddMaterial), 5);
    EXPECT_EQ(static_cast<int>(UpdateCore::Flame), 3);
    EXPECT_EQ(static_cast<int>(Payment_Method::Skin), 3);
    EXPECT_EQ(static_cast<int>(AdChannel::Google), 1);
    EXPECT_EQ(static_cast<int>(AdChannel::TapTap), 2);
}

TEST(Vocabulary, LocalPositionLiesOnTheNearestCell) {
    struct Case {
        Vector3 local;
        BoardCell cell;
    };
    // Halves go up: 6.49 lands on cell 6 and 6.5 on cell 7. Local z becomes the cell's y, and the
    // height is ignored, as the case with height 5 shows.
    const Case cases[] = {
        {{6.49f, 0, 2.5f}, {6, 3}}, {{6.5f, 0, 2.49f}, {7, 2}}, {{0, 5, 0}, {0, 0}},
        {{18.4f, 0, 17.6f}, {18, 18}}, {{-0.4f, 0, 3}, {0, 3}},  // truncation toward zero
    };
    for (const Case& c : cases) {
        BoardCell got = BoardCell::FromLocal(c.local);
        EXPECT_EQ(got, c.cell) << c.local.x << "," << c.local.z << " -> " << got.x << "," << got.y;
    }
    // The way back puts the cell's y into z and sets the height to 0.
    EXPECT_EQ(BoardCell({4, 11}).ToLocal(), Vector3(4, 0, 11));
}
