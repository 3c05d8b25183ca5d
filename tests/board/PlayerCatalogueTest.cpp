// The catalogue: from a kind to its tower model, its card, another tier of its family, its
// tier and its save flag, with the defaults for every kind without an entry.
#include "scene/GameFixture.h"

#include "characters/towers/ChrP1.h"
#include "engine/GameObject.h"
#include "interaction/CardBase.h"

namespace td {
namespace {

// Boots level 1 before each test, so that board() and the saved state are ready for the lookups.
class PlayerCatalogueTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Boot(1);
    }
    // Makes kinds from plain numbers, for values such as 34 and 50 that the catalogue has no entry
    // for.
    static NodeDef Def(int v) { return static_cast<NodeDef>(v); }
};

TEST_F(PlayerCatalogueTest, OtherTierOfAKind) {
    // The level is a plain int so that the tiers 0 and 4, outside the range, can be asked for as
    // well; both give None. Any tower of a family leads to its other tiers, as AcidTower3 at 1
    // gives AcidTower1, but Hammer2 and Hammer3 lead nowhere. A rock stays a rock at tier 3.
    struct Case {
        NodeDef def;
        int level;
        NodeDef want;
    } const cases[] = {
        {NodeDef::AcidTower3, 1, NodeDef::AcidTower1},     {NodeDef::RadarTower1, 3, NodeDef::RadarTower3},
        {NodeDef::AcidTower1, 0, NodeDef::None},           {NodeDef::AcidTower1, 4, NodeDef::None},
        {NodeDef::Hammer1, 2, NodeDef::Hammer2},           {NodeDef::Hammer2, 2, NodeDef::None},
        {NodeDef::Hammer3, 1, NodeDef::None},              {NodeDef::RockTower, 3, NodeDef::RockTower},
        {Def(34), 1, NodeDef::None},                       {NodeDef::Empty, 1, NodeDef::None},
        {NodeDef::Rocket1Tower2, 3, NodeDef::Rocket1Tower3}, {NodeDef::CrystalTower3, 2, NodeDef::CrystalTower2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Player::GetMonsterCardDef(c.def, static_cast<TowerRarity>(c.level)), c.want)
            << NodeDefName(c.def) << " at tier " << c.level;
}

TEST_F(PlayerCatalogueTest, TierOfAKind) {
    // Level1 doubles as the default, so a result of Level1 does not prove that the kind has an
    // entry: Hammer3, None and 34 all get it.
    struct Case {
        NodeDef def;
        TowerRarity want;
    } const cases[] = {
        {NodeDef::RockTower, TowerRarity::Level1},    {NodeDef::CrystalTower2, TowerRarity::Level2},
        {NodeDef::MineTower3, TowerRarity::Level3},   {Def(34), TowerRarity::Level1},
        {NodeDef::Hammer3, TowerRarity::Level1},      {NodeDef::None, TowerRarity::Level1},
    };
    for (const Case& c : cases) EXPECT_EQ(Player::GetTowerTowerRarity(c.def), c.want) << NodeDefName(c.def);
}

TEST_F(PlayerCatalogueTest, ModelsAndCards) {
    Player& p = board();
    EXPECT_EQ(p.GetMonsterPrefab(NodeDef::GaussTower2), p.gauss_tower2.get());
    EXPECT_EQ(p.GetMonsterPrefab(NodeDef::RockTower), p.rock_tower.get());
    // Hammers have a card but no model, so the same kind gives null here and a card a few lines
    // below.
    EXPECT_EQ(p.GetMonsterPrefab(NodeDef::Hammer1), nullptr);
    EXPECT_EQ(p.GetMonsterPrefab(Def(34)), nullptr);
    EXPECT_EQ(p.GetMonsterPrefab(NodeDef::Empty), nullptr);
    EXPECT_EQ(p.GetMonsterCardPrefab(NodeDef::Hammer1), p.hammer1.get());
    EXPECT_EQ(p.GetMonsterCardPrefab(NodeDef::TeslaTower3), p.tesla_tower_card3.get());
    EXPECT_EQ(p.GetMonsterCardPrefab(NodeDef::None), nullptr);
    // With a tier given, the card lookup starts from the family's first kind: AcidTower1 at Level2
    // finds the second card, while AcidTower2 at Level2 finds nothing. This is stricter than
    // GetMonsterCardDef, which accepts AcidTower3.
    EXPECT_EQ(p.GetMonsterCardPrefab(NodeDef::AcidTower2, TowerRarity::Level2), nullptr);
    EXPECT_EQ(p.GetMonsterCardPrefab(NodeDef::AcidTower1, TowerRarity::Level2), p.acid_tower_card2.get());
    EXPECT_EQ(p.GetMonsterCardPrefab(NodeDef::RockTower, TowerRarity::Level3), p.rock_tower_card.get());
    EXPECT_EQ(p.GetMonsterCardPrefab(NodeDef::AcidTower1, static_cast<TowerRarity>(0)), nullptr);
    // Every family member's model builds the tower of its own kind and tier.
    for (NodeDef base : kTowerBaseKinds)
        for (int tier = 1; tier <= 3; ++tier) {
            // The three tiers of a family have consecutive values, so tier 3 is the base value
            // plus 2. Inserting a kind between them would break this step.
            NodeDef kind = static_cast<NodeDef>(ToInt(base) + tier - 1);
            GameObject* model = p.GetMonsterPrefab(kind);
            ASSERT_NE(model, nullptr) << NodeDefName(kind);
            ChrP1* tower = model->GetComponent<ChrP1>();
            ASSERT_NE(tower, nullptr);
            EXPECT_EQ(tower->detail_def, kind);
            EXPECT_EQ(static_cast<int>(tower->rarity), tier);
            CardBase* card = p.GetMonsterCardPrefab(kind)->GetComponent<CardBase>();
            ASSERT_NE(card, nullptr);
            EXPECT_EQ(card->tower_def, kind);
        }
}

TEST_F(PlayerCatalogueTest, SaveFlagsOfAFreshRecordAndUnlocking) {
    // Runs through 0 to 255, so kinds without an entry are covered too and must come out as
    // closed.
    for (int v = 0; v <= 255; ++v) {
        NodeDef d = Def(v);
        const bool open = TowerTier(d) == 1 || d == NodeDef::RockTower || d == NodeDef::Hammer1 ||
                          d == NodeDef::Hammer2 || d == NodeDef::Hammer3;
        EXPECT_EQ(Player::GetSaveIsEnable(d), open) << NodeDefName(d);
    }
    const SaveJson before = state().saveJson;
    // The stored text is overwritten first, so that the check after the call sees what
    // UnlockSaveJson itself wrote, even though the record in memory stays equal.
    Prefs::SetString("1", "");
    Player::UnlockSaveJson(NodeDef::Hammer2);  // no flag changes, but the record is written
    EXPECT_FALSE(Prefs::GetString("1").empty());
    EXPECT_EQ(state().saveJson, before);
    Player::UnlockSaveJson(NodeDef::PlasmaTower3);
    EXPECT_TRUE(state().saveJson.Tow_Plasma3);
    EXPECT_TRUE(Player::GetSaveIsEnable(NodeDef::PlasmaTower3));
    Player::UnlockSaveJson(Def(50));
    // Comparing the whole record with the old one plus a single flag shows that unlocking
    // PlasmaTower3 touched no other field and that kind 50 changed nothing.
    SaveJson expect = before;
    expect.Tow_Plasma3 = true;
    EXPECT_EQ(state().saveJson, expect);
}

}  // namespace
}  // namespace td
