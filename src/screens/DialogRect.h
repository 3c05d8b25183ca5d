// Full-screen dialogs are on screen with both offsets of their rectangle at (0, 0) and off it
// one screen width to the left, at (-1136, 0).
#pragma once

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace td {

inline void SetDialogShown(GameObject* dialog, bool shown) {
    RectTransform* rect = dialog ? dialog->GetComponent<RectTransform>() : nullptr;
    if (!rect) return;
    Vector2 at = shown ? Vector2(0, 0) : Vector2(-1136, 0);
    rect->SetOffsets(at, at);
}

inline bool IsDialogShown(const GameObject* dialog) {
    const RectTransform* rect = dialog ? dialog->GetComponent<RectTransform>() : nullptr;
    return rect && rect->offsetMin() == Vector2(0, 0) && rect->offsetMax() == Vector2(0, 0);
}

}  // namespace td
