// The wallet and the counters as the head-up display shows them: overdrafts refused, hearts
// held between 0 and 100, two hearts a day from the clock, gems kept in the save record.
#include "scene/GameFixture.h"

#include "engine/ui/Text.h"

namespace td {
namespace {

// Boots level 1 and then disables the day manager, so that the counters change only through what
// each test does; the heart test moves the clock itself.
class CoinManagerTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Boot(1);
        days().SetEnabled(false);
    }
};

TEST_F(CoinManagerTest, StartOfARun) {
    EXPECT_EQ(wallet().GetCoin(), 300);
    EXPECT_EQ(wallet().GetHeart(), 100);
    EXPECT_EQ(wallet().GetGem(), 400);
    EXPECT_EQ(wallet().coin_number->text, "300");
    EXPECT_EQ(wallet().heart_number->text, "100");
    EXPECT_EQ(wallet().gem_number->text, "400");
    // The level's own pieces count from the start: 3 towers and 23 rocks.
    EXPECT_EQ(counts().txt_tower_count->text, "3 / 20");
    EXPECT_EQ(counts().txt_rock_count->text, "23 / 999");
}

TEST_F(CoinManagerTest, PaymentsAndHearts) {
    // An overdraft is refused whole and leaves the balance alone, while spending exactly
    // everything is allowed.
    EXPECT_FALSE(wallet().DiffCoin(301));
    EXPECT_EQ(wallet().GetCoin(), 300);
    EXPECT_TRUE(wallet().DiffCoin(300));
    EXPECT_EQ(wallet().GetCoin(), 0);
    EXPECT_EQ(wallet().coin_number->text, "0");
    // Unlike DiffCoin, AddCoin has no lower bound: -5 on an empty wallet shows as -5.
    wallet().AddCoin(-5);
    EXPECT_EQ(wallet().coin_number->text, "-5");

    EXPECT_FALSE(wallet().DiffGem(401));
    EXPECT_TRUE(wallet().DiffGem(100));
    EXPECT_EQ(state().saveJson.gem, 300);
    wallet().AddGem(7);
    EXPECT_EQ(state().saveJson.gem, 307);
    // 400 - 100 + 7 = 307 must be in the stored record too, not only in memory.
    SaveJson stored;
    ASSERT_TRUE(state().load(stored));
    EXPECT_EQ(stored.gem, 307);

    wallet().AddHeart(1);
    EXPECT_EQ(wallet().GetHeart(), 100);
    wallet().DiffHeart(100);
    wallet().AddHeart(100);
    EXPECT_EQ(wallet().GetHeart(), 100);
}

TEST_F(CoinManagerTest, AHeartAtMidnightAndAtNoon) {
    // Starting from 50 keeps the gains clear of the cap of 100, which would hide them.
    wallet().DiffHeart(50);
    // 08:00 -> 12:00 -> 00:00 -> 12:00, each passing hour checked.
    struct Case {
        // The times must ascend and the hearts add up: noon gives 51, midnight 52 and the next
        // noon 53, with nothing gained in between.
        MTime at;
        int hearts;
    } const cases[] = {{MTime(1, 11), 50}, {MTime(1, 12), 51}, {MTime(1, 13), 51}, {MTime(1, 23), 51},
                       {MTime(2, 0), 52},  {MTime(2, 12), 53}};
    for (const Case& c : cases) {
        AdvanceTo(c.at);
        EXPECT_EQ(wallet().GetHeart(), c.hearts) << "at day " << c.at.day << " hour " << int(c.at.hour);
    }
}

TEST_F(CoinManagerTest, TowerLimitText) {
    // The level starts with 3 towers, so 17 of these 18 cells are needed to reach 20. Occupied
    // cells are skipped, and the count stops the filling at the limit.
    for (int x = 2; x <= 4; ++x)
        for (int y = 2; y <= 7; ++y)
            if (cell(x, y).value == NodeDef::Empty && counts().GetTowerCount() < 20)
                board().AddItemP1(AStarNode(NodeDef::MineTower1, x, y), 0, Star::Star1);
    EXPECT_EQ(counts().GetTowerCount(), 20);
    EXPECT_EQ(counts().txt_tower_count->text, "20 / 20");
    // A rock goes only to the rock counter, from 23 to 24, even with the tower limit reached.
    board().AddItemP1(AStarNode(NodeDef::RockTower, 10, 3), 0, Star::Star1);
    EXPECT_EQ(counts().txt_tower_count->text, "20 / 20");
    EXPECT_EQ(counts().txt_rock_count->text, "24 / 999");
}

}  // namespace
}  // namespace td
