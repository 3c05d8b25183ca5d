/*
 * Compares nodes by cell; if either is null, the pointers decide.
 */
#include "core/AStarNode.h"

namespace td {

bool AStarNode::Equal(const AStarNode* a, const AStarNode* b) { return a && b ? a->Equals(b) : a == b; }

}  // namespace td
