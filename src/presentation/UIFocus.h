// Lets pointer input through a UI element while IsFocus is false (a decoration over buttons),
// and takes it like any element while it is true.
#pragma once

#include "engine/Component.h"
#include "engine/ui/EventHandlers.h"

namespace td {

class UIFocus : public Component, public ICanvasRaycastFilter {
    COMPONENT(UIFocus)
public:
    bool IsFocus = false;

    bool IsRaycastLocationValid(Vector2) const override { return IsFocus; }
};

}  // namespace td
