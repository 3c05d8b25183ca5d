/*
 * Draws a line of small boxes along the path from each entrance to the end, and rebuilds it only
 * when its inputs change. Update hashes the board, the what-if cell, the palette version and the
 * show_routes switch; a new hash makes Rebuild search the routes again and replace the line
 * objects. SetWhatIf and ClearWhatIf only record the request, so the drawing follows at the next
 * Update.
 */
#include "presentation/RoutePreview.h"

#include "board/FindPath.h"
#include "core/GameState.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/World.h"
#include "presentation/ComfortPalette.h"

#include <algorithm>
#include <cmath>

namespace td {

namespace {

constexpr float kHeight = 0.09f;     // over the floor picture and the highlight tiles
constexpr float kWidth = 0.07f;
constexpr float kSpread = 0.12f;     // entrances' lines sit side by side where routes share cells

std::vector<RoutePreview::Route> Search() {
    std::vector<RoutePreview::Route> routes;
    GameState* gs = GameState::Instance.get();
    FindPath* finder = FindPath::Instance.get();
    if (!gs || !finder || !gs->grid_end) return routes;
    for (AStarNode* start : gs->grid_start) {
        RoutePreview::Route r;
        for (AStarNode* n : finder->FindingPath(start, gs->grid_end)) r.push_back({n->x, n->y});
        // An empty path is kept too, so a route's index stays its entrance's index, which picks
        // the colour and pattern.
        routes.push_back(std::move(r));
    }
    return routes;
}

MaterialPtr LineMaterial(Color c) {
    auto m = std::make_shared<Material>("Unlit/Transparent");
    m->SetColor("_Color", c);
    // After the shadows and marks on the ground, before what stands on it: the lines then sit
    // together in drawing order and share one draw instead of being split by things between.
    m->SetRenderQueue(RenderQueue::Transparent - 50);
    return m;
}

}  // namespace

std::vector<RoutePreview::Route> RoutePreview::CurrentRoutes() { return Search(); }

std::vector<RoutePreview::Route> RoutePreview::RoutesWithWall(int x, int y) {
    // The bounds are tested before the layout is indexed; a cell off the board falls back to the
    // plain search.
    AStarNode* cell = x >= 0 && y >= 0 && x < 19 && y < 19 && GameState::Instance
                          ? &GameState::Instance->game_layout[static_cast<size_t>(x)][static_cast<size_t>(y)]
                          : nullptr;
    if (!cell) return Search();
    // The same blocking value the placement test writes; put back before anyone else looks.
    const NodeDef before = cell->value;
    // This changes the live board, so no return may come between here and the restore. The routes
    // hold copied coordinates and stay valid afterwards.
    cell->value = NodeDef::AcidTower1;
    std::vector<Route> routes = Search();
    cell->value = before;
    return routes;
}

Color RoutePreview::EntranceColor(int i) { return ComfortPalette::Entrance(i); }

void RoutePreview::SetWhatIf(int x, int y) {
    what_if_ = true;
    what_if_cell_ = {x, y};
}

void RoutePreview::ClearWhatIf() { what_if_ = false; }

uint64_t RoutePreview::BoardSignature() const {
    uint64_t h = 14695981039346656037ull;
    // Mixes in the manner of FNV-1a, but a whole value at a time. Order counts, so the same tower
    // on another cell also changes the hash.
    auto mix = [&h](int64_t v) { h = (h ^ static_cast<uint64_t>(v)) * 1099511628211ull; };
    if (GameState* gs = GameState::Instance.get()) {
        for (const auto& column : gs->game_layout)
            for (const AStarNode& n : column) mix(ToInt(n.value));
        // A cell packs into one number, so (3, 5) gives 62; a null entrance gives -1, which no
        // board cell does.
        for (const AStarNode* s : gs->grid_start) mix(s ? s->x * 19 + s->y : -1);
    }
    // The added 1 keeps a what-if on cell (0, 0) apart from having none, which mixes 0.
    mix(what_if_ ? 1 + what_if_cell_.x * 19 + what_if_cell_.y : 0);
    mix(ComfortPalette::Version());
    mix(show_routes ? 1 : 0);
    return h;
}

void RoutePreview::Update() {
    const uint64_t sig = BoardSignature();
    // built_ forces the first build whatever signature_ holds.
    if (built_ && sig == signature_) return;
    signature_ = sig;
    built_ = true;
    Rebuild();
}

void RoutePreview::Rebuild() {
    World& world = World::Current();
    // The pieces are all created under lines_, so replacing this one object replaces the whole
    // drawing.
    if (lines_) world.Destroy(lines_.get());
    lines_ = world.CreateObject("route_lines", transform());
    shown_.clear();
    if (!show_routes) return;
    shown_ = what_if_ ? RoutesWithWall(what_if_cell_.x, what_if_cell_.y) : CurrentRoutes();

    // One box serves all pieces and is stretched by each piece's scale.
    static MeshPtr unit = Mesh::Box(Vector3(1, 0.02f, 1));
    const int count = static_cast<int>(shown_.size());
    for (int i = 0; i < count; ++i) {
        const Route& route = shown_[static_cast<size_t>(i)];
        MaterialPtr mat = LineMaterial(EntranceColor(i));
        const ComfortPalette::Pattern pattern = ComfortPalette::EntrancePattern(i);
        // Centres the offsets on zero: three routes get -0.12, 0 and 0.12, a single one gets 0.
        const float off = (static_cast<float>(i) - static_cast<float>(count - 1) * 0.5f) * kSpread;
        // One piece per step between neighbouring cells: the whole step, a dash or a dot.
        const float along = pattern == ComfortPalette::Pattern::Solid    ? 1.0f + kWidth
                            : pattern == ComfortPalette::Pattern::Dashed ? 0.55f
                                                                         : 0.16f;
        const float across = pattern == ComfortPalette::Pattern::Dotted ? 0.16f : kWidth;
        // Written as k + 1 because size() - 1 would wrap around on an empty route; a route of
        // fewer than two cells draws nothing.
        for (size_t k = 0; k + 1 < route.size(); ++k) {
            const Cell a = route[k], b = route[k + 1];
            const bool alongX = a.y == b.y;
            GameObject* piece = world.CreateObject("route", lines_->transform());
            // The piece sits midway between the two centres: x of 2 and 3 gives 2.5. Shifting both
            // axes by the same offset keeps a route joined at its corners and apart from the
            // others on runs in either direction.
            piece->transform()->SetLocalPosition(Vector3((static_cast<float>(a.x + b.x)) * 0.5f + off, kHeight,
                                                         (static_cast<float>(a.y + b.y)) * 0.5f + off));
            piece->transform()->SetLocalScale(alongX ? Vector3(along, 1, across) : Vector3(across, 1, along));
            piece->AddComponent<MeshRenderer>(unit, mat);
        }
    }
}

}  // namespace td
