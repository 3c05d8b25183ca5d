// What the bot reads off the live board before it acts: the route from every open entrance to
// the end, how many of those routes pass each cell, and which free cell would serve a card best.
//
// It is a snapshot: build one, ask it, and build a new one after the board changed. The what-if
// questions wall a cell for a moment and put it back, as the floor's own path test does.
//
//   BotBoard board;
//   if (auto cell = board.BestRock()) ...        // the wall that lengthens the routes most
//   auto cell = board.BestShooter(3.5f);          // the cell whose range covers most route
#pragma once

#include "core/BoardCell.h"
#include "core/GameEnums.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace td {

class BotBoard {
public:
    using Route = std::vector<BoardCell>;
    struct Gun {
        BoardCell at;
        float range;
        bool operator==(const Gun&) const = default;
    };
    // The board as the route search sees it: every cell, the entrances and the end.
    struct Layout {
        std::array<std::array<NodeDef, 19>, 19> cells{};
        std::vector<BoardCell> ends;  // the entrances in order, then the end
        bool searched = false;        // the board has its route search
        bool operator==(const Layout&) const = default;
    };
    // All that the answers below are worked out from: the layout, the routes' weights and the
    // firing towers. Two boards that read the same answer the same.
    struct Reading {
        Layout layout;
        std::vector<float> weights;
        std::vector<Gun> guns;
        bool operator==(const Reading&) const = default;
    };
    // The routes with one more cell walled, for every cell tried, on one layout: the costly
    // part of the questions, which towers and weights do not change, kept for the boards that
    // follow while the layout stays.
    class WallTrials {
    public:
        // The routes with `wall` walled too on the live board, which reads as `layout`; empty
        // when some entrance is cut off. What was tried on another layout is forgotten.
        const std::vector<Route>& After(const Layout& layout, BoardCell wall);

    private:
        std::optional<Layout> layout_;
        std::array<bool, 19 * 19> known_{};
        std::array<std::vector<Route>, 19 * 19> after_;
    };

    // Reads the routes of the live board now; `trials` (if given) keeps the walled cells'
    // routes for the next boards.
    explicit BotBoard(WallTrials* trials = nullptr);

    const Reading& reading() const { return reading_; }

    const std::vector<Route>& routes() const { return routes_; }
    // Every route is there (no open entrance is walled in).
    bool Passable() const { return passable_; }
    // Cells of all routes together.
    int RouteLength() const;
    // How many routes pass (x, y).
    int Through(BoardCell c) const { return through_[c.x][c.y]; }
    // The share of the routes strictly within `range` of `at`: every route counts as one whole,
    // shared out over its cells, so a short route is worth as much as a long one; a route whose
    // monsters got through weighs more.
    float Coverage(BoardCell at, float range) const;

    // An empty cell of the playing field: a tower or rock may be built there.
    static bool Free(BoardCell c);
    // The wall a rock should become: the free route cell whose walling lengthens the routes most
    // (a short route's gain weighing more, less what the firing towers lose of their coverage)
    // while every entrance still reaches the end; none when no cell lengthens them.
    std::optional<BoardCell> BestRock() const;
    // The cell for a tower of `range` that walls its cell: the most route within range after it
    // stands, its own lengthening of the routes counted a little, and what the firing towers
    // gain or lose of their coverage when the routes move around it.
    std::optional<BoardCell> BestShooter(float range) const;
    // The cell for a mine: a free route cell that carries the largest share of the routes,
    // nearest the end.
    std::optional<BoardCell> BestMine() const;
    // The cell for an aura tower of `range`: the most firing towers within range, then the most
    // route nearby; none while no cell has `kAuraMinGuns` firing towers in range.
    std::optional<BoardCell> BestAura(float range) const;

private:
    // The routes with (x, y) walled; empty when some entrance is cut off.
    static std::vector<Route> RoutesWithWall(BoardCell wall);
    // The same through the trials (which say as the floor's own path test does whether a
    // wall there leaves every entrance open: it does when they are not empty).
    const std::vector<Route>& After(BoardCell wall) const { return trials_->After(reading_.layout, wall); }
    static std::vector<Route> ReadRoutes();
    static int Length(const std::vector<Route>& routes);
    // The sum of the routes' log lengths: what a wall adds to it is its lengthening, relative.
    static double LogLength(const std::vector<Route>& routes);
    float CoverageOf(const std::vector<Route>& routes, BoardCell at, float range) const;
    static constexpr int kAuraMinGuns = 2;
    // How much each monster that got through an entrance adds to its route's weight.
    static constexpr float kLeakWeight = 0.25f;

    Reading reading_;  // its weights by route and the firing towers standing
    std::unique_ptr<WallTrials> own_trials_;  // when none were given
    WallTrials* trials_;
    std::vector<Route> routes_;
    float guns_coverage_ = 0;    // their coverage of the routes as they are
    // The firing towers' coverage of `routes`, summed.
    float GunsCoverage(const std::vector<Route>& routes) const;  // per route, in entrance order: 1 and more for every leak
    std::array<std::array<int, 19>, 19> through_{};
    bool passable_ = false;
};

}  // namespace td
