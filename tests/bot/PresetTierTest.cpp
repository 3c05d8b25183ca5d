// A level's preset of a tier-2 kind stands as its card would place it: the tier-2 tower at the
// star of that tier, not the tier-1 tower of its family.
#include "characters/towers/ChrP1.h"
#include "scene/GameFixture.h"

#include <gtest/gtest.h>

namespace td {
namespace {

class PresetTierTest : public GameFixture {};

TEST_F(PresetTierTest, TierTwoPresetsStandAtStarThree) {
    Boot(9, 1);
    int tier2 = 0;
    for (const ChrP1* t : board().GetChrP1s()) {
        if (cell(t->point.x, t->point.y).value != NodeDef::CrossbowTower2) continue;
        ++tier2;
        EXPECT_EQ(t->detail_def, NodeDef::CrossbowTower2);
        EXPECT_EQ(t->star, Star::Star3);
        EXPECT_EQ(t->rarity, TowerRarity::Level2);
    }
    EXPECT_GT(tier2, 0);  // level 9 has tier-2 crossbow presets
}

}  // namespace
}  // namespace td
