// The A* route search over the live board (game_layout of GameState): 4-connected moves, a
// step cost of 10 and an octile-distance heuristic.
//
// Which of several equally good routes comes out is decided by the neighbour order in
// `directions` and by the open-list rule in FindingPath; monsters' routes depend on both, so
// neither is to be "improved". Costs and parents are left in the board's nodes between searches;
// a search overwrites what it uses, so old values never change a result.
//
// A route therefore depends only on which cells block and on its two end cells, so routes are
// remembered per board of walls: monsters standing on one cell re-plan with one search, and the
// floor's and the bot's repeated checks cost a copy. Each call compares the board's walls with
// the remembered ones (361 cells), so a board changed in any way is searched afresh.
//
//   auto path = FindPath::Instance->FindingPath(start, GameState::Instance->grid_end);
//   if (path.empty()) ...   // walled in
#pragma once

#include "core/AStarNode.h"
#include "core/GameState.h"
#include "engine/Pool.h"
#include "engine/Singleton.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <vector>

namespace td {

class FindPath : public Singleton<FindPath> {
    COMPONENT(FindPath)
public:
    struct Offset {
        int dx, dy;
        bool operator==(const Offset&) const = default;
    };
    std::array<Offset, 4> directions{{{-1, 0}, {0, -1}, {0, 1}, {1, 0}}};

    // The board nodes next to `node`, in `directions` order, walls included; none off the board.
    std::vector<AStarNode*> getNeibourhood(const AStarNode* node) const;
    static int getDistanceNodes(const AStarNode* a, const AStarNode* b);
    // The route from s to e, both included, in walking order; empty when there is none (or no
    // board).
    std::vector<AStarNode*> FindingPath(AStarNode* s, AStarNode* e);
    // The same route into `out` (emptied first), from recycled memory: a walker re-planning on
    // a board it has seen asks the heap for nothing.
    void FindingPath(AStarNode* s, AStarNode* e, PoolVector<AStarNode*>& out);
    // Follows parents back from endNode to the node equal to startNode; empty without endNode.
    static std::vector<AStarNode*> generatePath(AStarNode* startNode, AStarNode* endNode);

private:
    // The remembered route from s to e, or null with `searched` holding a route that is not
    // remembered (an end off the board) or nothing (no route asked for).
    const std::vector<AStarNode*>* Route(AStarNode* s, AStarNode* e, std::vector<AStarNode*>& searched);
    static constexpr int kCells = GameState::grid_width * GameState::grid_height;
    // One bit per cell, set where the cell blocks.
    using Walls = std::array<uint64_t, (kCells + 63) / 64>;
    // The routes found toward one end cell on one board of walls, by start cell.
    struct Memo {
        const GameState::Board* board = nullptr;
        Walls walls{};
        std::array<Offset, 4> order{};
        int end = -1;
        uint64_t used = 0;
        std::bitset<kCells> known;
        std::array<std::vector<AStarNode*>, kCells> routes;
    };

    // getNeibourhood without the allocation; returns how many of out[] it filled.
    int Neighbours(const AStarNode* node, AStarNode* out[4]) const;
    std::vector<AStarNode*> Search(GameState::Board& board, AStarNode* s, AStarNode* e) const;
    // The memo for these walls and this end, emptied and taken over from the least used if none.
    Memo& MemoFor(const GameState::Board& board, const Walls& walls, int end);

    std::vector<Memo> memos_;  // a few: a check that tries a cell and puts it back needs two
    uint64_t memo_clock_ = 0;
};

}  // namespace td
