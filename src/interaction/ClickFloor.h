// The board's floor input: a drag pans the camera inside the panning rectangle, and a tap is
// turned into a cell and carried out according to the click mode of the game state. Cards,
// hammers and the delete and star buttons only choose the mode and the selection; every board
// change that follows a tap is decided here, and every tap returns the mode to SelectItem
// (except the star merge's choices, which move on to choosing material).
//
// Taps that cannot be done are refused quietly, except the tower limit, a hammer the wallet
// cannot pay and a wreck (a removed tower counting down) chosen for a hammer or a merge, which
// show a prompt.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/EventHandlers.h"

namespace td {

class ClickFloor : public Component,
                   public IPointerClickHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
    COMPONENT(ClickFloor)
public:
    Vector2 down_point{0};
    Vector3 camera_down_point{0};
    bool is_drag = false;

    void OnPointerClick(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

    // Whether every open entrance still reaches the end with the cell walled (the test a
    // placement must pass; the bot asks it before it builds).
    static bool PathStaysOpen(int index_x, int index_y);

private:
    static Vector2 ConstraintPointInMatrix(const Rect& rect, Vector2 p);
    void MouseClick(Vector3 world);
    void AddItem(int index_x, int index_y);
    void UpdateTower(int index_x, int index_y);
    void DelItem(int index_x, int index_y);
    void SelectItem(int index_x, int index_y);
    void UpdateCore(int index_x, int index_y);
    bool UpdateTowerStar(int index_x, int index_y);
    bool AddMaterial(int index_x, int index_y);
};

}  // namespace td
