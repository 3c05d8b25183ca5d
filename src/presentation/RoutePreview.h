// The monsters' routes drawn on the floor: one thin line per open entrance, each in its own
// colour (and, in the colour-blind palette, its own dash pattern, so colour is never the only
// cue), from the entrance to the end cell. The lines follow the board: they are rebuilt
// whenever a cell, an entrance or the palette changes.
//
// While a placement is being considered, SetWhatIf(x, y) shows the routes the board would have
// with that cell walled instead; ClearWhatIf() goes back to the current routes.
//
// The component sits on an object under the board parent, so cell (x, y) is local (x, 0, y).
#pragma once

#include "engine/Singleton.h"
#include "engine/Math.h"

#include <cstdint>
#include <vector>

namespace td {

class Material;

class RoutePreview : public Singleton<RoutePreview> {
    COMPONENT(RoutePreview)
public:
    struct Cell {
        int x, y;
        bool operator==(const Cell&) const = default;
    };
    using Route = std::vector<Cell>;

    bool show_routes = true;

    void Update() override;
    // Only the picture shows the lines; a world that nothing draws leaves them unbuilt.
    bool PresentationOnly() const override { return true; }

    void SetWhatIf(int x, int y);
    void ClearWhatIf();

    // The route from each open entrance to the end, in entrance order (empty where there is
    // none), on the live board; with `wall` the same with that cell walled for the search.
    static std::vector<Route> CurrentRoutes();
    static std::vector<Route> RoutesWithWall(int x, int y);
    // The lines' colour for entrance `i` (0 to 2) in the current palette.
    static Color EntranceColor(int i);

    // What is drawn now (for tests and the screenshot checks).
    const std::vector<Route>& Shown() const { return shown_; }

private:
    uint64_t BoardSignature() const;
    void Rebuild();

    bool what_if_ = false;
    Cell what_if_cell_{0, 0};
    uint64_t signature_ = 0;
    bool built_ = false;
    std::vector<Route> shown_;
    Ref<GameObject> lines_;
};

}  // namespace td
