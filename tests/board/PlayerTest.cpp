// The board service: the frame it builds, the rewards of a kill, the hearts a monster takes at
// the end, counting towers and rocks, and the one-highlight-at-a-time rule.
#include "scene/GameFixture.h"

#include "board/PaintTable.h"
#include "characters/monsters/ChrP2.h"
#include "characters/towers/ChrP1.h"
#include "engine/GameObject.h"
#include "screens/GameSettlement.h"

namespace td {
namespace {

class PlayerTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Boot(1);
        days().SetEnabled(false);
    }
    // A monster object of the given class and level that is not on the board.
    ChrP2* Monster(MonsterType type, int level) {
        ChrP2* m = world().CreateObject("monster", board().monster_p2_parent->transform())->AddComponent<ChrP2>();
        m->is_copy = true;  // inert: it only stands in for the one being paid for
        m->monster_type = type;
        m->level = level;
        return m;
    }
    void Entrances(size_t n) {
        state().grid_start.assign(state().grid_start_prefab.begin(),
                                  state().grid_start_prefab.begin() + static_cast<long>(n));
    }
};

TEST_F(PlayerTest, FrameOfTheBoard) {
    struct Case {
        int x, y;
        NodeDef v;
    } const cases[] = {
        {5, 18, NodeDef::Start},      {5, 17, NodeDef::DoNotPlace}, {5, 16, NodeDef::DoNotPlace},
        {0, 7, NodeDef::Start},       {1, 7, NodeDef::DoNotPlace},  {2, 7, NodeDef::DoNotPlace},
        {18, 11, NodeDef::Start},     {17, 11, NodeDef::DoNotPlace}, {16, 11, NodeDef::DoNotPlace},
        {14, 3, NodeDef::End},        {13, 2, NodeDef::DoNotPlace}, {16, 4, NodeDef::DoNotPlace},
        {15, 5, NodeDef::DoNotPlace}, {16, 5, NodeDef::DoNotPlace}, {14, 5, NodeDef::Empty},
        {0, 0, NodeDef::None},        {1, 10, NodeDef::None},       {17, 2, NodeDef::None},
        {4, 18, NodeDef::None},       {9, 1, NodeDef::None},        {2, 2, NodeDef::Empty},
        {16, 16, NodeDef::Empty},     {5, 15, NodeDef::RockTower},
    };
    for (const Case& c : cases) EXPECT_EQ(cell(c.x, c.y).value, c.v) << "(" << c.x << ", " << c.y << ")";
    EXPECT_EQ(state().grid_end, &cell(14, 3));
    ASSERT_EQ(state().grid_start_prefab.size(), 3u);
    EXPECT_EQ(state().grid_start_prefab[1], &cell(0, 7));
    EXPECT_EQ(state().grid_start, std::vector<AStarNode*>{&cell(5, 18)});
}

TEST_F(PlayerTest, KillRewardByClassLevelAndEntrances) {
    struct Case {
        MonsterType type;
        int level;
        size_t entrances;
        int coins;
    } const cases[] = {
        {MonsterType::Normal, 10, 1, 10}, {MonsterType::Normal, 10, 2, 7}, {MonsterType::Normal, 10, 3, 5},
        {MonsterType::Normal, 0, 3, 3},   {MonsterType::Normal, 1, 1, 7},  {MonsterType::Elites, 10, 1, 19},
        {MonsterType::Elites, 10, 2, 9},  {MonsterType::Elites, 10, 3, 6}, {MonsterType::Boss, 10, 1, 165},
        {MonsterType::Boss, 10, 2, 130},  {MonsterType::Boss, 10, 3, 120}, {MonsterType::Animal, 10, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "class " << int(c.type) << " level " << c.level << " entrances " << c.entrances);
        Entrances(c.entrances);
        const int coins = wallet().GetCoin(), bosses = state().boss_count;
        board().MonsterDeath(Monster(c.type, c.level));
        EXPECT_EQ(wallet().GetCoin() - coins, c.coins);
        EXPECT_EQ(state().boss_count - bosses, c.type == MonsterType::Boss ? 1 : 0);
    }
}

TEST_F(PlayerTest, KillRewardIsAlsoExperienceForEveryTower) {
    ChrP1* acid = cell(7, 6).script.get();
    ASSERT_NE(acid, nullptr);
    for (int i = 0; i < 3; ++i) board().MonsterDeath(Monster(MonsterType::Normal, 30));  // 17 coins each
    EXPECT_EQ(acid->level, 2);  // 51 experience: 30 for level 2, 21 left
    EXPECT_FLOAT_EQ(acid->exp, 21);
    board().MonsterDeath(Monster(MonsterType::Animal, 30));
    EXPECT_FLOAT_EQ(acid->exp, 21);
}

TEST_F(PlayerTest, HeartsTakenAtTheEnd) {
    for (int i = 0; i < 20; ++i) {
        days().MakeAnimal(&cell(9, 9));
        ChrP2* m = board().GetChrP2s().back();
        const int before = wallet().GetHeart();
        board().BreastTheYarn(m);
        EXPECT_GE(before - wallet().GetHeart(), 5);
        EXPECT_LE(before - wallet().GetHeart(), 9);
        EXPECT_TRUE(board().GetChrP2s().empty());
        wallet().AddHeart(100);
        Step();
    }
    ChrP2* boss = Monster(MonsterType::Boss, 5);
    board().AddItemP2(boss);
    board().BreastTheYarn(boss);
    EXPECT_EQ(wallet().GetHeart(), 60);
}

TEST_F(PlayerTest, HeartsRunningOutSettleTheRunOnce) {
    // Day 1 with no bosses and no top-level towers pays nothing but is still a settlement.
    const int gems = wallet().GetGem();
    wallet().DiffHeart(99);
    EXPECT_EQ(run().Result(), "running");
    wallet().DiffHeart(40);
    EXPECT_EQ(wallet().GetHeart(), 0);
    EXPECT_EQ(run().Result(), "lost");
    EXPECT_EQ(Time::timeScale(), 0);
    // Two more monsters through in the same frame: still one settlement.
    state().boss_count = 1;
    wallet().DiffHeart(5);
    wallet().DiffHeart(5);
    EXPECT_EQ(wallet().GetGem(), gems);
    EXPECT_EQ(state().saveJson.gem, gems);
}

TEST_F(PlayerTest, CountsFollowPlacementsAndRemovals) {
    EXPECT_EQ(counts().GetRockCount(), 23);
    EXPECT_EQ(counts().GetTowerCount(), 3);
    board().AddItemP1(AStarNode(NodeDef::AcidTower2, 3, 3), 0, Star::Star1);
    EXPECT_EQ(counts().GetTowerCount(), 4);
    EXPECT_EQ(cell(3, 3).value, NodeDef::AcidTower2);  // the kind the node names is recorded
    ChrP1* placed = cell(3, 3).script.get();
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->detail_def, NodeDef::AcidTower1);  // but the model is of the star's tier
    EXPECT_EQ(placed->point, (BoardCell{3, 3}));
    EXPECT_EQ(board().GetChrP1s().back(), placed);

    ChrP1* rock = cell(2, 9).script.get();
    rock->Death(true, true);
    EXPECT_EQ(counts().GetRockCount(), 22);
    EXPECT_EQ(cell(2, 9).value, NodeDef::Empty);
    EXPECT_EQ(wallet().GetCoin(), 350);  // a star-1 refund

    placed->Death(false, false);  // a wreck keeps its cell for a minute
    EXPECT_EQ(counts().GetTowerCount(), 3);
    EXPECT_EQ(cell(3, 3).value, NodeDef::AcidTower2);
    StepSeconds(59);
    EXPECT_EQ(cell(3, 3).value, NodeDef::AcidTower2);
    StepSeconds(1.1f);
    EXPECT_EQ(cell(3, 3).value, NodeDef::Empty);
}

TEST_F(PlayerTest, OneHighlightAtATime) {
    PaintTable& painter = *PaintTable::Instance;
    Color c;
    board().HighLightTowerCube();
    ASSERT_TRUE(painter.TileColor(2, 9, c));  // a rock
    EXPECT_EQ(c, painter.delete_color);
    board().HighLightEmptyCubeAndTowerCube();  // ignored: another highlight is up
    ASSERT_TRUE(painter.TileColor(2, 9, c));
    EXPECT_EQ(c, painter.delete_color);
    board().DestroyHighLightCube();
    board().HighLightEmptyCubeAndTowerCube();
    ASSERT_TRUE(painter.TileColor(2, 9, c));
    EXPECT_EQ(c, painter.update_color);
    ASSERT_TRUE(painter.TileColor(3, 3, c));
    EXPECT_EQ(c, painter.tower_color);
    ASSERT_TRUE(painter.TileColor(5, 16, c));  // a corridor cell keeps its colour
    EXPECT_EQ(c, painter.default_color);
    EXPECT_FALSE(painter.TileColor(0, 0, c));  // the border has no tile
    board().ResetClickFloor();
    ASSERT_TRUE(painter.TileColor(2, 9, c));
    EXPECT_EQ(c, painter.default_color);
    EXPECT_EQ(state().click_floor_bhv, ClickFloorBehavior::SelectItem);
}

}  // namespace
}  // namespace td
