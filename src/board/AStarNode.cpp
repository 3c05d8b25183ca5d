/*
 * Tells wall values from walkable ones and compares nodes by position; two null nodes count as
 * equal.
 */
#include "board/AStarNode.h"

namespace td {

bool AStarNode::IsWallValue(NodeDef v) {
    int n = ToInt(v);
    bool mine = n >= ToInt(NodeDef::MineTower1) && n <= ToInt(NodeDef::MineTower3);
    // Negatives and 8 upwards are walls, except MineTower1 to MineTower3.
    return n < 0 || (n >= 8 && !mine);
}

bool AStarNode::Equals(const AStarNode* other) const { return other && other->x == x && other->y == y; }

bool AStarNode::Equal(const AStarNode* a, const AStarNode* b) { return a && b ? a->Equals(b) : a == b; }

}  // namespace td
