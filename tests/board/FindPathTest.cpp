// The A* route search on the live board: the worked example, walls and mines, the tie-breaking
// that decides equal detours, and searches over nodes dirty from earlier searches.
#include "board/FindPath.h"
#include "core/GameState.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/World.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace td;

namespace {

using Cells = std::vector<std::pair<int, int>>;

Cells CellsOf(const std::vector<AStarNode*>& path) {
    Cells out;
    for (const AStarNode* n : path) out.emplace_back(n->x, n->y);
    return out;
}

class PathSearch : public ::testing::Test {
protected:
    PathSearch() {
        Prefs::OpenInMemory();
        Log::SetQuiet(true);
    }
    void SetUp() override {
        state = world.CreateObject("GameState")->AddComponent<GameState>();
        finder = world.CreateObject("FindPath")->AddComponent<FindPath>();
        ClearBoard();
    }
    void ClearBoard() {
        for (int x = 0; x < 19; ++x)
            for (int y = 0; y < 19; ++y) state->game_layout[x][y] = AStarNode(NodeDef::Empty, x, y);
    }
    AStarNode* At(int x, int y) { return &state->game_layout[x][y]; }
    void Set(int x, int y, NodeDef v) { At(x, y)->value = v; }
    Cells Search(int sx, int sy, int ex, int ey) { return CellsOf(finder->FindingPath(At(sx, sy), At(ex, ey))); }

    World world;
    GameState* state = nullptr;
    FindPath* finder = nullptr;
};

}  // namespace

TEST_F(PathSearch, WorkedExampleAndSearchToItself) {
    EXPECT_EQ(Search(5, 16, 5, 12), (Cells{{5, 16}, {5, 15}, {5, 14}, {5, 13}, {5, 12}}));
    EXPECT_EQ(Search(7, 7, 7, 7), (Cells{{7, 7}}));
}

TEST_F(PathSearch, NoRouteGivesAnEmptyList) {
    // Start boxed in by rocks.
    for (auto [x, y] : Cells{{4, 5}, {6, 5}, {5, 4}, {5, 6}}) Set(x, y, NodeDef::RockTower);
    EXPECT_TRUE(Search(5, 5, 12, 12).empty());
    // End walled in by towers of several kinds: every reachable cell is closed first.
    ClearBoard();
    Set(12, 12, NodeDef::End);
    Set(11, 12, NodeDef::AcidTower1);
    Set(13, 12, NodeDef::None);
    Set(12, 11, static_cast<NodeDef>(34));
    Set(12, 13, NodeDef::RockTower);
    EXPECT_TRUE(Search(2, 2, 12, 12).empty());
    // A blocked end cell is never reached, even next to the start.
    ClearBoard();
    Set(6, 5, NodeDef::GaussTower1);
    EXPECT_TRUE(Search(5, 5, 6, 5).empty());
}

// A wall across row 14 with one gap: only walkable gap values let the search through.
TEST_F(PathSearch, WalkableValuesAreMarkersAndMines) {
    struct Case {
        int value;
        bool walkable;
    };
    const Case cases[] = {{0, true},   {1, true},   {6, true},    {7, true},    {21, true},  {22, true},
                          {23, true},  {8, false},  {9, false},   {20, false},  {24, false}, {34, false},
                          {50, false}, {106, false}, {107, false}, {255, false}, {-1, false}};
    for (const Case& c : cases) {
        ClearBoard();
        for (int x = 0; x < 19; ++x) Set(x, 14, NodeDef::RockTower);
        Set(9, 14, static_cast<NodeDef>(c.value));
        EXPECT_EQ(AStarNode(static_cast<NodeDef>(c.value), 0, 0).isWall(), !c.walkable) << c.value;
        Cells path = Search(5, 16, 5, 12);
        EXPECT_EQ(!path.empty(), c.walkable) << c.value;
        if (c.walkable) {
            EXPECT_EQ(path.size(), 13u) << c.value;  // 4 across, 4 back, 4 down, plus the start
        }
    }
}

// The open-list rule keeps the earliest node unless another is no worse in total and strictly
// closer to the end. Around one rock the route goes left (the first neighbour direction), and
// the end is first listed from (4, 12), which the rule expands before (5, 13): traced by hand.
TEST_F(PathSearch, EqualDetoursFollowTheNeighbourOrderEveryTime) {
    Set(5, 14, NodeDef::RockTower);
    const Cells expected{{5, 16}, {5, 15}, {4, 15}, {4, 14}, {4, 13}, {4, 12}, {5, 12}};
    EXPECT_EQ(Search(5, 16, 5, 12), expected);
    EXPECT_EQ(Search(5, 16, 5, 12), expected);

    // A longer wall: around its left end, and into the end the same way.
    for (int x = 3; x <= 7; ++x) Set(x, 14, NodeDef::RockTower);
    const Cells around{{5, 16}, {5, 15}, {4, 15}, {3, 15}, {2, 15}, {2, 14}, {2, 13}, {3, 13}, {4, 13}, {4, 12}, {5, 12}};
    EXPECT_EQ(Search(5, 16, 5, 12), around);
}

TEST_F(PathSearch, CostsLeftByEarlierSearchesChangeNothing) {
    for (int x = 3; x <= 7; ++x) Set(x, 14, NodeDef::RockTower);
    Set(10, 9, NodeDef::MineTower2);
    Cells clean = Search(5, 16, 14, 3);
    Cells clean_back = Search(14, 3, 5, 16);

    // A rock in the far corner, away from both routes, makes these boards new to the search, so
    // the repeats below really search over the nodes that the searches in between dirtied.
    Set(0, 0, NodeDef::RockTower);
    for (auto [sx, sy, ex, ey] : std::vector<std::array<int, 4>>{{1, 1, 18, 18}, {18, 0, 0, 18}, {9, 9, 2, 17}})
        Search(sx, sy, ex, ey);
    At(5, 16)->gCost = 999;  // the start's own costs are left as they are
    At(5, 16)->hCost = 7;
    EXPECT_EQ(Search(5, 16, 14, 3), clean);
    EXPECT_EQ(Search(14, 3, 5, 16), clean_back);
    EXPECT_EQ(clean.size(), 23u);  // 9 across and 13 down, plus the start: the wall costs no detour here
}

// Routes are remembered per board of walls: a wall placed, taken away or swapped for a mine gives
// the route of the board as it stands, and the route starts at the node it was asked from.
TEST_F(PathSearch, RepeatedSearchesFollowTheBoardAsItChanges) {
    const Cells straight{{5, 16}, {5, 15}, {5, 14}, {5, 13}, {5, 12}};
    const Cells around{{5, 16}, {5, 15}, {4, 15}, {4, 14}, {4, 13}, {4, 12}, {5, 12}};
    EXPECT_EQ(Search(5, 16, 5, 12), straight);
    Set(5, 14, NodeDef::RockTower);
    EXPECT_EQ(Search(5, 16, 5, 12), around);
    Set(5, 14, NodeDef::MineTower1);
    EXPECT_EQ(Search(5, 16, 5, 12), straight);
    Set(5, 14, NodeDef::GatlingTower2);
    EXPECT_EQ(Search(5, 16, 5, 12), around);
    for (auto [x, y] : Cells{{4, 16}, {6, 16}, {5, 17}, {5, 15}}) Set(x, y, NodeDef::RockTower);
    EXPECT_TRUE(Search(5, 16, 5, 12).empty());
    for (auto [x, y] : Cells{{4, 16}, {6, 16}, {5, 17}, {5, 15}, {5, 14}}) Set(x, y, NodeDef::Empty);

    AStarNode copy = *At(5, 16);
    std::vector<AStarNode*> path = finder->FindingPath(&copy, At(5, 12));
    EXPECT_EQ(CellsOf(path), straight);
    EXPECT_EQ(path.front(), &copy);
    EXPECT_EQ(finder->FindingPath(At(5, 16), At(5, 12)).front(), At(5, 16));

    // The walkers' form, into a recycled list, gives the same route, and empties the list
    // when there is none.
    PoolVector<AStarNode*> into{At(0, 0)};
    finder->FindingPath(&copy, At(5, 12), into);
    EXPECT_EQ(std::vector<AStarNode*>(into.begin(), into.end()), path);
    for (auto [x, y] : Cells{{4, 16}, {6, 16}, {5, 17}, {5, 15}}) Set(x, y, NodeDef::RockTower);
    finder->FindingPath(At(5, 16), At(5, 12), into);
    EXPECT_TRUE(into.empty());
}

TEST_F(PathSearch, NeighboursDistancesAndNodeEquality) {
    EXPECT_EQ(CellsOf(finder->getNeibourhood(At(5, 5))), (Cells{{4, 5}, {5, 4}, {5, 6}, {6, 5}}));
    EXPECT_EQ(CellsOf(finder->getNeibourhood(At(0, 0))), (Cells{{0, 1}, {1, 0}}));
    EXPECT_EQ(CellsOf(finder->getNeibourhood(At(18, 18))), (Cells{{17, 18}, {18, 17}}));

    struct Dist {
        int ax, ay, bx, by, d;
    };
    for (const Dist& c : {Dist{0, 0, 1, 0, 10}, Dist{0, 0, 0, 3, 30}, Dist{0, 0, 2, 2, 28}, Dist{1, 1, 4, 3, 38},
                          Dist{4, 3, 1, 1, 38}, Dist{2, 2, 2, 2, 0}}) {
        AStarNode a(NodeDef::Empty, c.ax, c.ay), b(NodeDef::Empty, c.bx, c.by);
        EXPECT_EQ(FindPath::getDistanceNodes(&a, &b), c.d);
    }

    AStarNode a(NodeDef::Empty, 3, 4), same(NodeDef::RockTower, 3, 4), other(NodeDef::Empty, 4, 3);
    same.gCost = 50;
    EXPECT_TRUE(a == same);
    EXPECT_TRUE(AStarNode::Equal(&a, &same));
    EXPECT_FALSE(AStarNode::Equal(&a, &other));
    EXPECT_TRUE(AStarNode::Equal(nullptr, nullptr));
    EXPECT_FALSE(AStarNode::Equal(&a, nullptr));
    EXPECT_EQ(a.GetHashCode(), 3u + 15u * 4u);
    EXPECT_EQ(FindPath::generatePath(&a, nullptr).size(), 0u);
}
