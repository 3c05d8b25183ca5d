#include "board/FindPath.h"

#include "core/GameState.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace td {

int FindPath::Neighbours(const AStarNode* node, AStarNode* out[4]) const {
    GameState* gs = GameState::Instance.get();
    if (!gs || !node) return 0;
    int count = 0;
    for (const Offset& d : directions) {
        int x = node->x + d.dx, y = node->y + d.dy;
        if (x >= 0 && x < GameState::grid_width && y >= 0 && y < GameState::grid_height)
            out[count++] = &gs->game_layout[x][y];
    }
    return count;
}

std::vector<AStarNode*> FindPath::getNeibourhood(const AStarNode* node) const {
    AStarNode* around[4];
    int count = Neighbours(node, around);
    return std::vector<AStarNode*>(around, around + count);
}

int FindPath::getDistanceNodes(const AStarNode* a, const AStarNode* b) {
    int dx = std::abs(a->x - b->x);
    int dy = std::abs(a->y - b->y);
    if (dy < dx) return 10 * (dx - dy) + 14 * dy;
    return 10 * (dy - dx) + 14 * dx;
}

std::vector<AStarNode*> FindPath::FindingPath(AStarNode* s, AStarNode* e) {
    constexpr int W = GameState::grid_width, H = GameState::grid_height;
    auto onBoard = [](const AStarNode* n) { return n->x >= 0 && n->x < W && n->y >= 0 && n->y < H; };
    if (!s || !e || !GameState::Instance || !onBoard(s)) return {};
    // Membership is by cell, so per-cell flags answer it; the list itself keeps its order,
    // which is what decides between equal routes.
    std::vector<AStarNode*> open{s};
    std::array<bool, W * H> listed{}, closed{};
    auto cell = [](const AStarNode* n) { return n->x * H + n->y; };
    listed[cell(s)] = true;

    while (!open.empty()) {
        // The choice moves on only to a node that is no worse in total and strictly closer to
        // the end; ties stay with the earliest node in the list.
        size_t pick = 0;
        for (size_t i = 0; i < open.size(); ++i)
            if (open[i]->fCost() <= open[pick]->fCost() && open[i]->hCost < open[pick]->hCost) pick = i;
        AStarNode* current = open[pick];

        open.erase(open.begin() + static_cast<std::ptrdiff_t>(pick));
        listed[cell(current)] = false;
        closed[cell(current)] = true;
        if (current->Equals(e)) return generatePath(s, current);

        AStarNode* around[4];
        int count = Neighbours(current, around);
        for (int k = 0; k < count; ++k) {
            AStarNode* n = around[k];
            if (n->isWall() || closed[cell(n)]) continue;
            int newG = current->gCost + getDistanceNodes(current, n);
            if (newG < n->gCost || !listed[cell(n)]) {
                n->gCost = newG;
                n->hCost = getDistanceNodes(n, e);
                n->parent = current;
                if (!listed[cell(n)]) {
                    open.push_back(n);
                    listed[cell(n)] = true;
                }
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
