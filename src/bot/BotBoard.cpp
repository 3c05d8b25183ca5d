#include "bot/BotBoard.h"

#include "board/FindPath.h"
#include "board/Player.h"
#include "characters/towers/ChrP1.h"
#include "core/GameState.h"
#include "interaction/ClickFloor.h"

namespace td {

namespace {

AStarNode& Node(BoardCell c) { return GameState::Instance->game_layout[static_cast<size_t>(c.x)][static_cast<size_t>(c.y)]; }

float Distance(BoardCell a, BoardCell b) {
    const float dx = static_cast<float>(a.x - b.x), dy = static_cast<float>(a.y - b.y);
    return std::sqrt(dx * dx + dy * dy);
}

// Aura towers and rocks fire at nothing; every other tower does.
bool Fires(const ChrP1* t) {
    const NodeDef base = TowerBaseKind(t->detail_def);
    return base != NodeDef::RadarTower1 && base != NodeDef::CrystalTower1 && t->detail_def != NodeDef::RockTower;
}

// Every cell of the playing field, in a fixed order, so ties always fall the same way.
template <class Fn>
void ForEachFieldCell(Fn&& fn) {
    for (int x = 2; x <= 16; ++x)
        for (int y = 2; y <= 16; ++y) fn(BoardCell{x, y});
}

}  // namespace

BotBoard::BotBoard() {
    routes_ = ReadRoutes();
    passable_ = !routes_.empty();
    for (const Route& r : routes_)
        for (BoardCell c : r) ++through_[c.x][c.y];
}

std::vector<BotBoard::Route> BotBoard::ReadRoutes() {
    GameState* gs = GameState::Instance.get();
    FindPath* finder = FindPath::Instance.get();
    if (!gs || !finder || !gs->grid_end) return {};
    std::vector<Route> routes;
    for (AStarNode* start : gs->grid_start) {
        std::vector<AStarNode*> path = finder->FindingPath(start, gs->grid_end);
        if (path.empty()) return {};
        Route r;
        r.reserve(path.size());
        for (const AStarNode* n : path) r.push_back({n->x, n->y});
        routes.push_back(std::move(r));
    }
    return routes;
}

std::vector<BotBoard::Route> BotBoard::RoutesWithWall(BoardCell wall) {
    AStarNode& node = Node(wall);
    const NodeDef before = node.value;
    node.value = NodeDef::RockTower;
    std::vector<Route> routes = ReadRoutes();
    node.value = before;
    return routes;
}

int BotBoard::Length(const std::vector<Route>& routes) {
    int n = 0;
    for (const Route& r : routes) n += static_cast<int>(r.size());
    return n;
}

int BotBoard::RouteLength() const { return Length(routes_); }

int BotBoard::CoverageOf(const std::vector<Route>& routes, BoardCell at, float range) {
    int n = 0;
    for (const Route& r : routes)
        for (BoardCell c : r)
            if (Distance(c, at) < range) ++n;
    return n;
}

int BotBoard::Coverage(BoardCell at, float range) const { return CoverageOf(routes_, at, range); }

bool BotBoard::Free(BoardCell c) {
    return c.x >= 2 && c.x <= 16 && c.y >= 2 && c.y <= 16 && Node(c).value == NodeDef::Empty;
}

std::optional<BoardCell> BotBoard::BestRock() const {
    if (!passable_) return std::nullopt;
    const int now = RouteLength();
    std::optional<BoardCell> best;
    int best_length = now;
    ForEachFieldCell([&](BoardCell c) {
        if (through_[c.x][c.y] == 0 || !Free(c) || !ClickFloor::PathStaysOpen(c.x, c.y)) return;
        const int length = Length(RoutesWithWall(c));
        if (length > best_length) best_length = length, best = c;
    });
    return best;
}

std::optional<BoardCell> BotBoard::BestShooter(float range) const {
    if (!passable_) return std::nullopt;
    const int now = RouteLength();
    std::optional<BoardCell> best;
    float best_score = -1;
    ForEachFieldCell([&](BoardCell c) {
        if (!Free(c)) return;
        float score = 0;
        if (through_[c.x][c.y] == 0) {
            score = static_cast<float>(Coverage(c, range));
        } else {
            if (!ClickFloor::PathStaysOpen(c.x, c.y)) return;
            const std::vector<Route> after = RoutesWithWall(c);
            score = static_cast<float>(CoverageOf(after, c, range)) + 0.25f * static_cast<float>(Length(after) - now);
        }
        if (score > best_score) best_score = score, best = c;
    });
    return best;
}

std::optional<BoardCell> BotBoard::BestMine() const {
    std::optional<BoardCell> best;
    int best_through = 0;
    size_t best_left = 0;
    for (const Route& r : routes_)
        for (size_t i = 0; i < r.size(); ++i) {
            const BoardCell c = r[i];
            if (!Free(c)) continue;
            const int through = through_[c.x][c.y];
            const size_t left = r.size() - i;
            if (through > best_through || (through == best_through && left < best_left))
                best_through = through, best_left = left, best = c;
        }
    return best;
}

std::optional<BoardCell> BotBoard::BestAura(float range) const {
    Player* player = Player::Instance.get();
    if (!passable_ || !player) return std::nullopt;
    std::optional<BoardCell> best;
    int best_score = -1;
    ForEachFieldCell([&](BoardCell c) {
        if (!Free(c)) return;
        int buffed = 0;
        for (const ChrP1* t : player->GetChrP1s())
            if (!t->is_death && Fires(t) && Distance(BoardCell{t->point.x, t->point.y}, c) < range) ++buffed;
        // Near the route, so the towers still to come stand beside it.
        const int score = buffed * 100 + Coverage(c, 3.0f);
        if (score <= best_score) return;
        if (through_[c.x][c.y] > 0 && !ClickFloor::PathStaysOpen(c.x, c.y)) return;
        best_score = score, best = c;
    });
    return best;
}

}  // namespace td
