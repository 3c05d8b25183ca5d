/*
 * Scores free cells for a rock, shooter, mine or aura tower from the routes monsters would take.
 * The constructor copies layout, route weights and firing towers into `reading_`, and counts
 * routes per cell. Questions about a cell on a route need new routes, so a rock is put on the live
 * board, the search runs again and the cell is restored; the trials keep the result under the
 * copied layout. The board must therefore not change between construction and the last question.
 */
#include "bot/BotBoard.h"

#include "board/FindPath.h"
#include "board/Player.h"
#include "characters/towers/ChrP1.h"
#include "core/GameState.h"
#include "core/RunStats.h"

#include <algorithm>
#include <cmath>

namespace td {

namespace {

static_assert(GameState::grid_width == 19 && GameState::grid_height == 19, "the bot's cell tables are 19 x 19");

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

// The returned reference points into a fixed array, so trying other cells leaves it valid, while a
// call with a different layout clears it. `known_` is kept apart because an empty entry is a real
// answer: some entrance is cut off.
const std::vector<BotBoard::Route>& BotBoard::WallTrials::After(const Layout& layout, BoardCell wall) {
    if (!layout_ || !(*layout_ == layout)) {
        layout_ = layout;
        known_.fill(false);
        for (auto& routes : after_) routes.clear();
    }
    // Row by row index: (3, 5) becomes 3 * 19 + 5 = 62.
    const auto at = static_cast<size_t>(wall.x * GameState::grid_height + wall.y);
    if (!known_[at]) {
        after_[at] = RoutesWithWall(wall);
        known_[at] = true;
    }
    return after_[at];
}

// `own_trials_` is declared before `trials_`, so it already exists when its pointer is taken.
// Trials passed in are not owned and must outlive the board.
BotBoard::BotBoard(WallTrials* trials)
    : own_trials_(trials ? nullptr : std::make_unique<WallTrials>()), trials_(trials ? trials : own_trials_.get()) {
    routes_ = ReadRoutes();
    passable_ = !routes_.empty();
    // A route whose monsters got through counts for more: a player shores up where it leaks.
    GameState* gs = GameState::Instance.get();
    if (gs) {
        for (int x = 0; x < GameState::grid_width; ++x)
            for (int y = 0; y < GameState::grid_height; ++y) reading_.layout.cells[x][y] = gs->game_layout[x][y].value;
        for (const AStarNode* start : gs->grid_start) reading_.layout.ends.push_back({start->x, start->y});
        if (gs->grid_end) reading_.layout.ends.push_back({gs->grid_end->x, gs->grid_end->y});
    }
    // Part of the key because without the search every trial comes back empty; those answers must
    // not be reused once it exists.
    reading_.layout.searched = FindPath::Instance.get() != nullptr;
    const RunStats* stats = RunStats::Instance.get();
    // Arrivals are counted by slot in `grid_start_prefab`, so each open entrance is matched to its
    // slot by pointer. Three arrivals give 1 + 3 * 0.25 = 1.75.
    for (size_t i = 0; gs && i < gs->grid_start.size(); ++i) {
        float w = 1;
        for (size_t d = 0; stats && d < gs->grid_start_prefab.size() && d < RunStats::kEntrances; ++d)
            if (gs->grid_start_prefab[d] == gs->grid_start[i]) w += kLeakWeight * static_cast<float>(stats->arrivals(static_cast<int>(d)));
        reading_.weights.push_back(w);
    }
    for (const Route& r : routes_)
        for (BoardCell c : r) ++through_[c.x][c.y];
    if (Player* player = Player::Instance.get())
        for (const ChrP1* t : player->GetChrP1s())
            if (!t->is_death && Fires(t)) reading_.guns.push_back({t->point, std::max(t->attack_range, t->level_attack_range)});
    // Comes last, since it needs the routes, the weights and the guns.
    guns_coverage_ = GunsCoverage(routes_);
}

float BotBoard::GunsCoverage(const std::vector<Route>& routes) const {
    float sum = 0;
    for (const Gun& g : reading_.guns) sum += CoverageOf(routes, g.at, g.range);
    return sum;
}

std::vector<BotBoard::Route> BotBoard::ReadRoutes() {
    GameState* gs = GameState::Instance.get();
    FindPath* finder = FindPath::Instance.get();
    if (!gs || !finder || !gs->grid_end) return {};
    std::vector<Route> routes;
    for (AStarNode* start : gs->grid_start) {
        std::vector<AStarNode*> path = finder->FindingPath(start, gs->grid_end);
        // One blocked entrance empties the whole result, so callers need only test for empty.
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
    // Restored before returning, as the search and `Free` both read the live cell.
    node.value = before;
    return routes;
}

int BotBoard::Length(const std::vector<Route>& routes) {
    int n = 0;
    for (const Route& r : routes) n += static_cast<int>(r.size());
    return n;
}

int BotBoard::RouteLength() const { return Length(routes_); }

double BotBoard::LogLength(const std::vector<Route>& routes) {
    double sum = 0;
    // Logs make the gain relative: 10 to 12 cells adds about 0.18, 40 to 42 only about 0.05.
    for (const Route& r : routes) sum += std::log(static_cast<double>(std::max<size_t>(r.size(), 1)));
    return sum;
}

float BotBoard::CoverageOf(const std::vector<Route>& routes, BoardCell at, float range) const {
    float share = 0;
    for (size_t i = 0; i < routes.size(); ++i) {
        const Route& r = routes[i];
        int n = 0;
        for (BoardCell c : r)
            if (Distance(c, at) < range) ++n;
        // Weights match routes by index, both following `grid_start`. With weight 1.5 and 6 of 20
        // cells in range, a route adds 0.45.
        const float w = i < reading_.weights.size() ? reading_.weights[i] : 1.0f;
        if (!r.empty()) share += w * static_cast<float>(n) / static_cast<float>(r.size());
    }
    return share;
}

float BotBoard::Coverage(BoardCell at, float range) const { return CoverageOf(routes_, at, range); }

bool BotBoard::Free(BoardCell c) {
    // The bounds are tested first, so `Node` is never indexed off the board.
    return c.x >= 2 && c.x <= 16 && c.y >= 2 && c.y <= 16 && Node(c).value == NodeDef::Empty;
}

std::optional<BoardCell> BotBoard::BestRock() const {
    if (!passable_) return std::nullopt;
    std::optional<BoardCell> best;
    // The tiny margin keeps rounding from passing as a longer route.
    const double now = LogLength(routes_) + 1e-9;
    double best_score = 0;
    ForEachFieldCell([&](BoardCell c) {
        if (through_[c.x][c.y] == 0 || !Free(c)) return;
        const std::vector<Route>& after = After(c);
        if (after.empty()) return;
        // A wall that leads the routes away from the towers standing costs what they lose.
        const double length = LogLength(after);
        if (length <= now) return;
        // One route going from 20 to 25 cells gains about 0.22; if the guns lose 0.3 of coverage
        // the score is negative and the cell is dropped.
        const double score = length - now + (GunsCoverage(after) - guns_coverage_);
        if (score > best_score) best_score = score, best = c;
    });
    return best;
}

std::optional<BoardCell> BotBoard::BestShooter(float range) const {
    if (!passable_) return std::nullopt;
    const double now = LogLength(routes_);
    std::optional<BoardCell> best;
    // Starting below zero lets a cell that covers no route still be chosen when nothing scores
    // higher.
    float best_score = -1;
    ForEachFieldCell([&](BoardCell c) {
        if (!Free(c)) return;
        float score = 0;
        // Off the routes a tower leaves them as they are, so no new search is needed.
        if (through_[c.x][c.y] == 0) {
            score = Coverage(c, range);
        } else {
            const std::vector<Route>& after = After(c);
            if (after.empty()) return;
            score = CoverageOf(after, c, range) + 0.5f * static_cast<float>(LogLength(after) - now) +
                    (GunsCoverage(after) - guns_coverage_);
        }
        if (score > best_score) best_score = score, best = c;
    });
    return best;
}

std::optional<BoardCell> BotBoard::BestMine() const {
    std::optional<BoardCell> best;
    float best_share = 0;
    size_t best_left = 0;
    for (const Route& r : routes_)
        for (size_t i = 0; i < r.size(); ++i) {
            const BoardCell c = r[i];
            if (!Free(c)) continue;
            // Cells lie at least 1 apart, so range 0.5 counts only the cell itself: on routes of
            // 20 and 25 cells, 0.05 + 0.04 = 0.09 at weight 1.
            const float share = Coverage(c, 0.5f);
            const size_t left = r.size() - i;
            if (share > best_share || (share == best_share && left < best_left)) best_share = share, best_left = left, best = c;
        }
    return best;
}

std::optional<BoardCell> BotBoard::BestAura(float range) const {
    Player* player = Player::Instance.get();
    if (!passable_ || !player) return std::nullopt;
    std::optional<BoardCell> best;
    float best_score = 0;
    ForEachFieldCell([&](BoardCell c) {
        if (!Free(c)) return;
        int buffed = 0;
        for (const ChrP1* t : player->GetChrP1s())
            if (!t->is_death && Fires(t) && Distance(t->point, c) < range) ++buffed;
        // Beside a single gun an aura adds less than a rock that lengthens every route.
        if (buffed < kAuraMinGuns) return;
        // Near the route, so the towers still to come stand beside it.
        const float score = static_cast<float>(buffed) * 100 + Coverage(c, 3.0f);
        // At 100 a gun, three guns with coverage 0.2 (300.2) beat two with 1.5 (201.5). Ties keep
        // the earlier cell.
        if (score <= best_score) return;
        // Tested last because it may run a search, which only a cell about to win is worth.
        if (through_[c.x][c.y] > 0 && After(c).empty()) return;
        best_score = score, best = c;
    });
    return best;
}

}  // namespace td
