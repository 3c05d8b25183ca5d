#include "core/AStarNode.h"

namespace td {

bool AStarNode::Equals(const AStarNode* other) const { return other && other->x == x && other->y == y; }

bool AStarNode::Equal(const AStarNode* a, const AStarNode* b) { return a && b ? a->Equals(b) : a == b; }

}  // namespace td
