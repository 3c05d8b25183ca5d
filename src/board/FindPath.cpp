/*
 * Answers route requests on the board with A* and remembers what it finds. Both forms of
 * FindingPath go through Route, which packs the walls into bits, takes a memo from MemoFor and
 * runs Search only for a start cell that memo has not answered yet. Search writes costs and
 * parents into the nodes themselves, and generatePath must read the parents back at once, before
 * another search overwrites them.
 */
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

// Ten per straight step and 14 per diagonal: a gap of 3 by 1 gives 10 * 2 + 14 = 34. Walking it in
// four straight moves costs 40, so the estimate is never above the true cost.
int FindPath::getDistanceNodes(const AStarNode* a, const AStarNode* b) {
    int dx = std::abs(a->x - b->x);
    int dy = std::abs(a->y - b->y);
    if (dy < dx) return 10 * (dx - dy) + 14 * dy;
    return 10 * (dy - dx) + 14 * dx;
}

std::vector<AStarNode*> FindPath::FindingPath(AStarNode* s, AStarNode* e) {
    std::vector<AStarNode*> out;
    if (const std::vector<AStarNode*>* route = Route(s, e, out)) {
        out = *route;
        // A remembered route begins with the node it was asked from, which need not be the
        // board's own.
        if (!out.empty()) out.front() = s;
    }
    return out;
}

void FindPath::FindingPath(AStarNode* s, AStarNode* e, PoolVector<AStarNode*>& out) {
    std::vector<AStarNode*> searched;
    if (const std::vector<AStarNode*>* route = Route(s, e, searched)) {
        // Copied at once, because the route lies inside a memo that a later call may recycle.
        out.assign(route->begin(), route->end());
        if (!out.empty()) out.front() = s;
    } else {
        out.assign(searched.begin(), searched.end());
    }
}

const std::vector<AStarNode*>* FindPath::Route(AStarNode* s, AStarNode* e, std::vector<AStarNode*>& searched) {
    constexpr int W = GameState::grid_width, H = GameState::grid_height;
    auto onBoard = [](const AStarNode* n) { return n->x >= 0 && n->x < W && n->y >= 0 && n->y < H; };
    GameState* gs = GameState::Instance.get();
    if (!s || !e || !gs || !onBoard(s)) return nullptr;
    GameState::Board& board = gs->game_layout;
    // An end off the board has no cell number to file a memo under, so this route is searched on
    // each call.
    if (!onBoard(e)) {
        searched = Search(board, s, e);
        return nullptr;
    }

    Walls walls{};
    // With 19 cells to a column, cell (5, 18) is number 5 * 19 + 18 = 113, which is bit 49 of word
    // 1. The memo's start and end use the same numbering.
    size_t c = 0;  // x * H + y
    for (int x = 0; x < W; ++x)
        for (int y = 0; y < H; ++y, ++c) walls[c / 64] |= static_cast<uint64_t>(board[x][y].isWall()) << (c % 64);
    Memo& memo = MemoFor(board, walls, e->x * H + e->y);
    const size_t start = static_cast<size_t>(s->x * H + s->y);
    std::vector<AStarNode*>& route = memo.routes[start];
    // Asked of the bit and not of the route, since an empty route is also an answer: walled in.
    if (!memo.known[start]) {
        route = Search(board, s, e);
        memo.known[start] = true;
    }
    return &route;
}

FindPath::Memo& FindPath::MemoFor(const GameState::Board& board, const Walls& walls, int end) {
    constexpr size_t kMemos = 4;
    Memo* pick = nullptr;
    // The board's address must match because routes hold pointers to its nodes, and the order must
    // match because it decides between equal routes.
    for (Memo& m : memos_)
        if (m.board == &board && m.end == end && m.walls == walls && m.order == directions) {
            pick = &m;
            break;
        }
    if (!pick) {
        if (memos_.size() < kMemos) {
            pick = &memos_.emplace_back();
        } else {
            // All four places are taken, so the memo with the oldest clock value gives way.
            pick = &*std::min_element(memos_.begin(), memos_.end(),
                                      [](const Memo& a, const Memo& b) { return a.used < b.used; });
        }
        pick->board = &board;
        pick->walls = walls;
        pick->order = directions;
        pick->end = end;
        pick->known.reset();
        for (auto& r : pick->routes) r.clear();
    }
    pick->used = ++memo_clock_;
    return *pick;
}

std::vector<AStarNode*> FindPath::Search(GameState::Board& board, AStarNode* s, AStarNode* e) const {
    constexpr int W = GameState::grid_width, H = GameState::grid_height;
    // The open list in its own order, which is what decides between equal routes, with each
    // node's costs beside it so the choice scans flat memory. Membership is by cell.
    struct Open {
        int f, h;
        AStarNode* node;
    };
    // Large enough without a check: a cell is listed once and never again after closing.
    std::array<Open, W * H + 1> open;
    size_t count = 0;
    enum : uint8_t { kNone, kListed, kClosed };
    std::array<uint8_t, W * H> state{};
    // The start keeps whatever gCost it holds. All later costs build on it, so the same amount is
    // added to each and no comparison changes.
    open[count++] = {s->fCost(), s->hCost, s};
    state[static_cast<size_t>(s->x * H + s->y)] = kListed;

    while (count > 0) {
        // The choice moves on only to a node that is no worse in total and strictly closer to
        // the end; ties stay with the earliest node in the list.
        size_t pick = 0;
        // With (f, h) of (60, 40), (60, 30) and (50, 35) listed, the second is chosen: the third
        // has a lower total but is not closer than 30.
        int pf = open[0].f, ph = open[0].h;
        for (size_t i = 1; i < count; ++i)
            if (open[i].f <= pf && open[i].h < ph) pick = i, pf = open[i].f, ph = open[i].h;
        AStarNode* current = open[pick].node;
        // Closes the gap by shifting, not by swapping in the last entry, which would disturb the
        // order that settles ties.
        std::copy(open.begin() + static_cast<std::ptrdiff_t>(pick) + 1, open.begin() + static_cast<std::ptrdiff_t>(count),
                  open.begin() + static_cast<std::ptrdiff_t>(pick));
        --count;
        state[static_cast<size_t>(current->x * H + current->y)] = kClosed;
        if (current->Equals(e)) return generatePath(s, current);

        for (const Offset& d : directions) {
            const int x = current->x + d.dx, y = current->y + d.dy;
            if (x < 0 || x >= W || y < 0 || y >= H) continue;
            AStarNode* n = &board[static_cast<size_t>(x)][static_cast<size_t>(y)];
            uint8_t& st = state[static_cast<size_t>(x * H + y)];
            if (n->isWall() || st == kClosed) continue;
            const int newG = current->gCost + getDistanceNodes(current, n);
            // At equal cost the earlier parent stands.
            if (st == kListed && newG >= n->gCost) continue;
            n->gCost = newG;
            n->hCost = getDistanceNodes(n, e);
            n->parent = current;
            if (st == kListed) {
                // A cheaper way updates the entry where it is, so the node keeps its place in the
                // list.
                for (size_t i = 0; i < count; ++i)
                    if (open[i].node == n) open[i].f = n->fCost(), open[i].h = n->hCost;
            } else {
                open[count++] = {n->fCost(), n->hCost, n};
                st = kListed;
            }
        }
    }
    return generatePath(s, nullptr);
}

std::vector<AStarNode*> FindPath::generatePath(AStarNode* startNode, AStarNode* endNode) {
    std::vector<AStarNode*> path;
    if (!endNode) return path;
    // Stops at the start, whose own parent may be left over from an earlier search.
    for (AStarNode* n = endNode; n && !n->Equals(startNode); n = n->parent) path.push_back(n);
    path.push_back(startNode);
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace td
