// Monsters on the real board: following the route, the arrival rule, re-planning after a
// placement, stranded monsters, death with its delayed sink, and stop and resume.
#include "scene/GameFixture.h"

#include "characters/monsters/ChrP2.h"
#include "characters/towers/ChrP1.h"
#include "engine/GameObject.h"

#include <algorithm>

namespace td {
namespace {

class ChrP2Test : public GameFixture {
protected:
    // Level 1 with the scheduler's own monsters held back.
    void SetUp() override {
        GameFixture::SetUp();
        Boot(1);
        days().SetEnabled(false);
    }
    // The new monster is taken from the end of the board's list; the size check guards that the
    // last entry really is the one just made. Making one by hand works although the scheduler is
    // disabled.
    ChrP2* Spawn(int x, int y) {
        const size_t before = board().GetChrP2s().size();
        days().MakeAnimal(&cell(x, y));
        EXPECT_EQ(board().GetChrP2s().size(), before + 1);
        return board().GetChrP2s().back();
    }
    // Compares addresses only and never reads m, so it can be asked about a monster that is
    // already destroyed.
    bool Registered(const ChrP2* m) {
        const auto& list = board().GetChrP2s();
        return std::find(list.begin(), list.end(), m) != list.end();
    }
    void PlaceRock(int x, int y) { board().AddItemP1(AStarNode(NodeDef::RockTower, x, y), 0, Star::Star1); }
    static BoardCell CellOf(const ChrP2* m) { return BoardCell::FromLocal(m->transform()->localPosition()); }
};

TEST_F(ChrP2Test, WalksItsRouteCellByCellAndIsChargedAtTheEnd) {
    ChrP2* m = Spawn(5, 18);
    m->hp = 1e9f;  // the level's preset towers fire at it all the way
    // m dangles once the monster is destroyed at the end of its route; this reference tells when
    // that has happened.
    Ref<ChrP2> alive = m;
    Step();  // first frame: the route is planned
    // A copy, because the monster's own list goes with it while the checks below still need the
    // route.
    const auto route = m->nav_path;
    ASSERT_GE(route.size(), 10u);
    EXPECT_EQ(route.front(), &cell(5, 18));
    EXPECT_EQ(route.back(), state().grid_end);

    const int hearts = wallet().GetHeart();
    size_t furthest = 0;
    int frames = 0;
    const int limit = static_cast<int>(route.size() * 3 / LevelRunner::kFrame);  // 3 s a cell is far too slow
    while (alive.Valid() && Registered(m) && frames++ < limit) {
        Step();
        // The step may have taken the monster away, and CellOf reads its transform, so both are
        // checked again before that.
        if (!alive.Valid() || !Registered(m)) break;
        BoardCell c = CellOf(m);
        auto at = std::find_if(route.begin(), route.end(), [&](AStarNode* n) { return n->x == c.x && n->y == c.y; });
        ASSERT_NE(at, route.end()) << "left its route at (" << c.x << ", " << c.y << ")";
        furthest = std::max(furthest, static_cast<size_t>(at - route.begin()));
    }
    EXPECT_LT(frames, limit);
    EXPECT_FALSE(Registered(m));
    // On a route of 10 nodes the last index is 9, and index 7 is enough, since 7 + 3 = 10: a
    // monster may arrive up to two nodes short of the end node.
    EXPECT_GE(furthest + 3, route.size());  // it came within the end block
    EXPECT_EQ(board().run_stats.arrived, 1);
    EXPECT_GE(hearts - wallet().GetHeart(), 5);
    EXPECT_LE(hearts - wallet().GetHeart(), 9);
    EXPECT_EQ(wallet().GetCoin(), 300);  // no reward for getting through
}

// The cases mark out a corner of the board, not a ring around the end: starts with x of 13 or more
// and y of 4 or less arrive, while x of 12 or y of 5 is still short.
TEST_F(ChrP2Test, ArrivalIsOneSided) {
    struct Case {
        int x, y;
        bool arrives;
    } const cases[] = {{13, 4, true}, {15, 2, true}, {14, 3, true}, {12, 3, false}, {14, 5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from (" << c.x << ", " << c.y << ")");
        ChrP2* m = Spawn(c.x, c.y);
        // Half a second brings the steering step, and two more frames leave it room to run. A much
        // longer wait would let the monsters that start short walk in as well.
        StepSeconds(0.5f + 2 * LevelRunner::kFrame);  // the first steering step
        EXPECT_EQ(!Registered(m), c.arrives);
        // One that did not arrive is taken off the list and destroyed by hand, or it would walk on
        // during the next cases.
        if (Registered(m)) {
            board().DeleteItemP2(m);
            m->Delete();
        }
        Step();
    }
}

TEST_F(ChrP2Test, RePlansWhenARockWallsTheRouteAhead) {
    ChrP2* m = Spawn(5, 18);
    StepSeconds(5);
    ASSERT_TRUE(Registered(m));
    const BoardCell here = CellOf(m);
    // The first empty node at least three ahead of it.
    AStarNode* ahead = nullptr;
    // Starting three nodes ahead keeps the rock off the monster's own cell and the nodes next to
    // it on the route.
    for (size_t i = static_cast<size_t>(m->nav_index) + 3; i < m->nav_path.size() && !ahead; ++i)
        if (m->nav_path[i]->value == NodeDef::Empty) ahead = m->nav_path[i];
    ASSERT_NE(ahead, nullptr);
    const int ax = ahead->x, ay = ahead->y;
    PlaceRock(ax, ay);
    // No step runs between the rock and this check, so the new route must be planned within the
    // placement itself. It starts at the monster's present cell, hence index 0.
    EXPECT_EQ(m->nav_index, 0);
    ASSERT_FALSE(m->nav_path.empty());
    EXPECT_EQ(m->nav_path.front()->x, here.x);
    EXPECT_EQ(m->nav_path.front()->y, here.y);
    EXPECT_EQ(m->nav_path.back(), state().grid_end);
    for (AStarNode* n : m->nav_path) EXPECT_FALSE(n->x == ax && n->y == ay) << "route still crosses the rock";
}

TEST_F(ChrP2Test, KeepsItsRouteWhenARockLandsBehindIt) {
    ChrP2* m = Spawn(5, 18);
    StepSeconds(12);
    ASSERT_TRUE(Registered(m));
    // The search below starts two nodes back, so index 4 leaves nodes 2, 1 and 0 to choose from.
    // It also makes the last check telling, as a new plan would set the index back to 0.
    ASSERT_GE(m->nav_index, 4);
    AStarNode* behind = nullptr;
    for (int i = m->nav_index - 2; i >= 0 && !behind; --i)
        if (m->nav_path[static_cast<size_t>(i)]->value == NodeDef::Empty) behind = m->nav_path[static_cast<size_t>(i)];
    ASSERT_NE(behind, nullptr);
    const auto route = m->nav_path;
    const int index = m->nav_index;
    PlaceRock(behind->x, behind->y);
    EXPECT_EQ(m->nav_path, route);
    EXPECT_EQ(m->nav_index, index);
}

TEST_F(ChrP2Test, StrandedMonsters) {
    // Walled in from the start: no route, no old one: it is taken off the board.
    for (auto [x, y] : {std::pair{10, 4}, {12, 4}, {11, 3}, {11, 5}}) PlaceRock(x, y);
    // Rocks on the four sides are enough to close the cell in, as routes do not cut corners; the
    // cell itself stays open for the monster.
    ASSERT_EQ(cell(11, 4).value, NodeDef::Empty);
    ChrP2* boxed = Spawn(11, 4);
    Ref<ChrP2> boxedRef = boxed;
    Step();
    EXPECT_FALSE(Registered(boxed));
    Step();
    EXPECT_FALSE(boxedRef) << "a stranded monster is destroyed";

    // Walled in on its way: the old route stays and it walks on.
    ChrP2* walker = Spawn(5, 18);
    StepSeconds(6);
    ASSERT_TRUE(Registered(walker));
    const auto route = walker->nav_path;
    const BoardCell c = CellOf(walker);
    for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
        if (cell(c.x + dx, c.y + dy).value == NodeDef::Empty) PlaceRock(c.x + dx, c.y + dy);
    EXPECT_TRUE(Registered(walker));
    // A failed plan leaves the old route in place. The boxed monster had none to fall back on,
    // which is why it was removed.
    EXPECT_EQ(walker->nav_path, route);
}

TEST_F(ChrP2Test, DeathPaysAtOnceThenSinksAndGoes) {
    ChrP2* m = Spawn(5, 18);
    Ref<ChrP2> ref = m;
    StepSeconds(1);
    const float y = m->transform()->position().y;
    m->Damage(1e9f);
    Step();
    EXPECT_TRUE(m->is_death);
    EXPECT_FALSE(Registered(m));
    EXPECT_EQ(wallet().GetCoin(), 300 + 7);  // a level-1 monster through one entrance
    EXPECT_EQ(board().run_stats.killed, 1);
    const Vector3 at = m->transform()->localPosition();
    // The sink waits about 2 s: at 1.9 s after death the height is unchanged, at 2.1 s it is 0.05
    // lower. The object still exists at 3.9 s and is gone by 4.1 s.
    StepSeconds(1.9f);
    EXPECT_FLOAT_EQ(m->transform()->position().y, y);
    EXPECT_EQ(m->transform()->localPosition().x, at.x) << "a dead monster does not walk";
    StepSeconds(0.2f);
    EXPECT_NEAR(m->transform()->position().y, y - 0.05f, 1e-5);
    StepSeconds(1.8f);
    ASSERT_TRUE(ref);
    StepSeconds(0.2f);
    EXPECT_FALSE(ref);
}

TEST_F(ChrP2Test, DamageWhileStoppedIsLost) {
    ChrP2* m = Spawn(5, 18);
    StepSeconds(1);
    const Vector3 at = m->transform()->localPosition();
    m->Stop();
    m->Damage(10.0f);
    StepSeconds(1);
    EXPECT_EQ(m->transform()->localPosition(), at);
    m->Resume();
    Step();
    // Damage still gathered would fall in the step just made, so full hit points show that the hit
    // did not outlast the stop.
    EXPECT_FLOAT_EQ(m->hp, m->level_hp);
    EXPECT_NE(m->transform()->localPosition(), at);
}

TEST_F(ChrP2Test, RoundTemplateStaysInert) {
    GameObject* tmpl = days().GetRoundObj(1);
    ASSERT_NE(tmpl, nullptr);
    ChrP2* t = tmpl->GetComponent<ChrP2>();
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->is_copy);
    const Vector3 at = tmpl->transform()->localPosition();
    // Two seconds are well past the first frame, when a live monster plans its route, and past its
    // first steering step, so an empty route means the template never started.
    StepSeconds(2);
    EXPECT_TRUE(t->nav_path.empty());
    EXPECT_EQ(tmpl->transform()->localPosition(), at);
}

}  // namespace
}  // namespace td
