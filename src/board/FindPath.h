// The A* route search over the live board (game_layout of GameState): 4-connected moves, a
// step cost of 10 and an octile-distance heuristic.
//
// Which of several equally good routes comes out is decided by the neighbour order in
// `directions` and by the open-list rule in FindingPath; monsters' routes depend on both, so
// neither is to be "improved". Costs and parents are left in the board's nodes between searches;
// a search overwrites what it uses, so old values never change a result.
//
//   auto path = FindPath::Instance->FindingPath(start, GameState::Instance->grid_end);
//   if (path.empty()) ...   // walled in
#pragma once

#include "board/AStarNode.h"
#include "core/Singleton.h"

#include <array>
#include <vector>

namespace td {

class FindPath : public Singleton<FindPath> {
    COMPONENT(FindPath)
public:
    struct Offset {
        int dx, dy;
    };
    std::array<Offset, 4> directions{{{-1, 0}, {0, -1}, {0, 1}, {1, 0}}};

    // The board nodes next to `node`, in `directions` order, walls included; none off the board.
    std::vector<AStarNode*> getNeibourhood(const AStarNode* node) const;
    static int getDistanceNodes(const AStarNode* a, const AStarNode* b);
    // The route from s to e, both included, in walking order; empty when there is none (or no
    // board).
    std::vector<AStarNode*> FindingPath(AStarNode* s, AStarNode* e);
    // Follows parents back from endNode to the node equal to startNode; empty without endNode.
    static std::vector<AStarNode*> generatePath(AStarNode* startNode, AStarNode* endNode);

private:
    // getNeibourhood without the allocation; returns how many of out[] it filled.
    int Neighbours(const AStarNode* node, AStarNode* out[4]) const;
};

}  // namespace td
