// A surface in the world that takes pointer events the UI did not: the board's floor.
//
// The event system casts Camera::main()'s ray through the pointer and the nearest surface hit
// gets the events (through the handlers on its object, like a UI graphic), with the world point
// in PointerEventData::pointerCurrentRaycast.worldPosition (and pointerPressRaycast for the
// point of the press).
//
// Shape: an infinite horizontal plane at the object's world height (the default), or a box
// `size` around `center` in the object's local space (its rotation and scale apply).
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace td {

class FloorSurface : public Component {
    COMPONENT(FloorSurface)
public:
    enum class Shape { Plane, Box };
    Shape shape = Shape::Plane;
    Vector3 center{0};
    Vector3 size{1};

    // Distance along the ray to the surface; false when the ray misses it.
    bool Raycast(const Ray& ray, float& distance) const;
};

}  // namespace td
