// Pointer input: hit-tests the UI, then the floor, and delivers events to handlers.
//
// The platform reports pointers in screen pixels from the bottom-left corner, y up:
//   EventSystem::PointerDown(-1, {x, y});   // mouse left; touches use their finger index
//   EventSystem::PointerMove(-1, {x, y});   // also without a press, for hover
//   EventSystem::PointerUp(-1, {x, y});
// Each call is queued with World::PostInput on the current world, so it is handled in the
// input phase of the next frame, in order.
//
// What a pointer hits: the UI first, topmost first (higher canvas sort order, then later in
// the hierarchy: later siblings and children draw over earlier ones), counting only active,
// enabled graphics with raycast_target set whose object and ancestors' hit-test filters
// (ICanvasRaycastFilter) accept the point. Only a pointer that hits no UI reaches a floor
// surface (FloorSurface), the nearest along Camera::main()'s ray through the point.
//
// Which handler gets an event: the nearest component implementing the handler interface on the
// object hit or its ancestors. A press moves more than pixelDragThreshold() before it becomes a
// drag (begin drag, drag..., end drag on the object that took the drag); a press that became a
// drag sends no click. A click is sent when the press is released over the object that took it.
#pragma once

#include "engine/Math.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/PointerEventData.h"

#include <vector>

namespace td {

class World;

class EventSystem {
public:
    // Platform side: queue an event on the current world (ignored when there is none).
    static void PointerDown(int pointerId, Vector2 screen);
    static void PointerMove(int pointerId, Vector2 screen);
    static void PointerUp(int pointerId, Vector2 screen);
    // Ends every press without clicks, sending end drag to drags in progress (focus lost).
    static void CancelAll();

    // The topmost UI hit at a screen point, or an invalid result.
    static RaycastResult RaycastUI(Vector2 screen);
    // Everything under the point, topmost first: UI graphics, then floor surfaces by distance.
    static std::vector<RaycastResult> RaycastAll(Vector2 screen);
    // Whether a UI graphic is under the point (the floor is not UI).
    static bool IsPointerOverUI(Vector2 screen);
    // Whether that pointer is pressed.
    static bool IsPointerDown(int pointerId);

    // Movement in pixels before a press becomes a drag: 10 pixels at 160 dpi, scaled by
    // Screen::dpi(), at least 5 pixels.
    static float pixelDragThreshold();
};

}  // namespace td
