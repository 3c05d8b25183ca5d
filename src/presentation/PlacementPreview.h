// What a tap would do, shown before it: while a tower or rock card is selected, the cell under
// the pointer shows the tower's model as a see-through ghost with its range disc, the routes
// the monsters would take with it there, and a red mark (with a cross, not colour alone) when
// the placement would cut every route and the floor would refuse it.
//
// The verdict comes from the floor input's own path test (ClickFloor::PathStaysOpen); mines
// stand on walkable cells and never cut a route, exactly as the floor treats them.
//
// The component sits on an object under the board parent, so cell (x, y) is local (x, 0, y).
#pragma once

#include "core/GameEnums.h"
#include "engine/Singleton.h"
#include "engine/Math.h"

#include <map>

namespace td {

class Material;

class PlacementPreview : public Singleton<PlacementPreview> {
    COMPONENT(PlacementPreview)
public:
    struct Verdict {
        bool shown = false;        // a card is selected and the cell can take a tower at all
        bool blocked = false;      // placing would cut every route: the floor refuses it
        float range = 0;           // the ghost's range disc radius (0 for a rock)
    };

    void Start() override;
    void Update() override;

    // The verdict for placing the selected card's tower on cell (x, y), with the ghost shown
    // there (or everything hidden when there is nothing to show).
    Verdict ShowAt(int x, int y);
    void Hide();
    const Verdict& Current() const { return verdict_; }
    int HoverX() const { return hover_x_; }
    int HoverY() const { return hover_y_; }

    // The tower model's level-1 range of a kind (its template's), 0 for a rock or an unknown kind.
    static float RangeOf(NodeDef def);

private:
    GameObject* GhostOf(NodeDef def);
    void Paint(bool blocked);

    Verdict verdict_;
    int hover_x_ = -1, hover_y_ = -1;
    Ref<GameObject> marker_, cross_, disc_;
    Ref<GameObject> ghost_;
    NodeDef ghost_def_ = NodeDef::Empty;
    std::shared_ptr<Material> ghost_mat_, marker_mat_, disc_mat_;
    int palette_version_ = -1;
};

}  // namespace td
