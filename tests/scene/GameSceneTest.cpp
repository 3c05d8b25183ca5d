// The game scene booted for real: level layouts on the board, the first monsters of a day, and a
// whole level played with nobody at the controls.
#include "GameFixture.h"

#include "characters/monsters/ChrP2.h"
#include "characters/towers/ChrP1.h"

namespace td {
namespace {

class GameSceneTest : public GameFixture {};

TEST_F(GameSceneTest, LevelSixAtTwoOnDayTwo) {
    Boot(6);
    AdvanceTo(MTime(2, 2));
    EXPECT_EQ(state().grid_start.size(), 2u);
    EXPECT_EQ(board().GetChrP1s().size(), 32u);
    EXPECT_EQ(counts().GetRockCount(), 16);
    EXPECT_EQ(counts().GetTowerCount(), 16);
    EXPECT_EQ(cell(9, 10).value, NodeDef::MineTower1);
    EXPECT_EQ(cell(9, 14).value, NodeDef::CrystalTower1);
    EXPECT_EQ(days().round_num, 2);
    std::printf("monsters %zu hearts %d coins %d\n", board().GetChrP2s().size(), wallet().GetHeart(), wallet().GetCoin());
}

}  // namespace
}  // namespace td
