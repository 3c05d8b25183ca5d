#include "board/FindPath.h"

#include "core/GameState.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_set>

namespace td {

std::vector<AStarNode*> FindPath::getNeibourhood(const AStarNode* node) const {
    std::vector<AStarNode*> out;
    GameState* gs = GameState::Instance.get();
    if (!gs || !node) return out;
    for (const Offset& d : directions) {
        int x = node->x + d.dx, y = node->y + d.dy;
        if (x >= 0 && x < GameState::grid_width && y >= 0 && y < GameState::grid_height)
            out.push_back(&gs->game_layout[x][y]);
    }
    return out;
}

int FindPath::getDistanceNodes(const AStarNode* a, const AStarNode* b) {
    int dx = std::abs(a->x - b->x);
    int dy = std::abs(a->y - b->y);
    if (dy < dx) return 10 * (dx - dy) + 14 * dy;
    return 10 * (dy - dx) + 14 * dx;
}

std::vector<AStarNode*> FindPath::FindingPath(AStarNode* s, AStarNode* e) {
    if (!s || !e || !GameState::Instance) return {};
    std::vector<AStarNode*> open{s};
    std::unordered_set<const AStarNode*, AStarNodeHash, AStarNodeEqual> closed;
    auto inOpen = [&open](const AStarNode* n) {
        return std::any_of(open.begin(), open.end(), [n](const AStarNode* o) { return o->Equals(n); });
    };

    while (!open.empty()) {
        // The choice moves on only to a node that is no worse in total and strictly closer to
        // the end; ties stay with the earliest node in the list.
        AStarNode* current = open[0];
        for (AStarNode* candidate : open)
            if (candidate->fCost() <= current->fCost() && candidate->hCost < current->hCost) current = candidate;

        open.erase(std::find(open.begin(), open.end(), current));
        closed.insert(current);
        if (current->Equals(e)) return generatePath(s, current);

        for (AStarNode* n : getNeibourhood(current)) {
            if (n->isWall() || closed.count(n)) continue;
            int newG = current->gCost + getDistanceNodes(current, n);
            bool listed = inOpen(n);
            if (newG < n->gCost || !listed) {
                n->gCost = newG;
                n->hCost = getDistanceNodes(n, e);
                n->parent = current;
                if (!listed) open.push_back(n);
            }
        }
    }
    return generatePath(s, nullptr);
}

std::vector<AStarNode*> FindPath::generatePath(AStarNode* startNode, AStarNode* endNode) {
    std::vector<AStarNode*> path;
    if (!endNode) return path;
    for (AStarNode* n = endNode; n && !n->Equals(startNode); n = n->parent) path.push_back(n);
    path.push_back(startNode);
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace td
