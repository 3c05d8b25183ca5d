// A board cell node: what stands on the cell, the tower standing there, and the search state of
// the A* route search (costs and predecessor), which stays in the node between searches.
//
// Nodes are equal when their coordinates are equal, whatever else they hold: the open list, the
// closed set and a monster's path test membership by cell.
#pragma once

#include "core/GameEnums.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

#include <cstddef>

namespace td {

class ChrP1;

class AStarNode {
public:
    int x = 0;
    int y = 0;
    int gCost = 0;
    int hCost = 0;
    NodeDef value = NodeDef::None;
    Ref<ChrP1> script;       // the tower standing on the cell
    Ref<GameObject> obj;     // its scene object; cleared when the tower goes
    AStarNode* parent = nullptr;  // predecessor on the route of the last search that reached it

    AStarNode() = default;
    AStarNode(NodeDef value, int x, int y) : x(x), y(y), value(value) {}

    int fCost() const { return gCost + hCost; }
    // Monsters walk over the cell markers and the mines; everything else blocks, None and the
    // values without a kind included.
    bool isWall() const { return IsWallValue(value); }
    static bool IsWallValue(NodeDef v) {
        const int n = ToInt(v);
        const bool mine = n >= ToInt(NodeDef::MineTower1) && n <= ToInt(NodeDef::MineTower3);
        return n < 0 || (n >= 8 && !mine);
    }

    bool Equals(const AStarNode* other) const { return other && other->x == x && other->y == y; }
    // Two absent nodes are equal; an absent and a present one are not.
    static bool Equal(const AStarNode* a, const AStarNode* b);
    bool operator==(const AStarNode& o) const { return x == o.x && y == o.y; }
    size_t GetHashCode() const { return static_cast<size_t>(x + 15 * y); }
};

// For sets and maps of nodes keyed by cell.
struct AStarNodeHash {
    size_t operator()(const AStarNode* n) const { return n ? n->GetHashCode() : 0; }
};
struct AStarNodeEqual {
    bool operator()(const AStarNode* a, const AStarNode* b) const { return AStarNode::Equal(a, b); }
};

}  // namespace td
