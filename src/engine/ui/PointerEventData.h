// What a pointer event tells its handler: where the pointer is, where it was pressed, what it
// hit. Screen points are pixels from the bottom-left corner, y up.
#pragma once

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace td {

// One thing under the pointer: a UI graphic, or a floor surface and the world point hit.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Vector2 screenPosition{0};
    Vector3 worldPosition{0};  // the hit point on a floor surface; zero for UI
    float distance = 0;        // along the camera ray, for floor hits
    bool isUI = false;
    bool isValid() const { return gameObject.get() != nullptr; }
};

struct PointerEventData {
    // Mouse buttons use -1 (left), -2 (right), -3 (middle); touches their finger index from 0.
    int pointerId = 0;
    Vector2 position{0};       // now
    Vector2 pressPosition{0};  // where it went down
    Vector2 delta{0};          // since the last event of this pointer
    bool dragging = false;
    // A press that has not turned into a drag yet; a click is only sent while this holds.
    bool eligibleForClick = false;
    int clickCount = 0;
    double clickTime = 0;      // real seconds since start-up of the last click

    RaycastResult pointerCurrentRaycast;  // what is under the pointer now
    RaycastResult pointerPressRaycast;    // what was under it when it went down
    Ref<GameObject> pointerPress;         // the object that took the press (down/up/click handler)
    Ref<GameObject> pointerDrag;          // the object that takes the drag
    Ref<GameObject> pointerEnter;         // what the pointer is over (for enter/exit)
};

}  // namespace td
