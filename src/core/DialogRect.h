// Full-screen dialogs are on screen with both offsets of their rectangle at (0, 0) and off it
// one screen width to the left, at (-1136, 0).
//
// One reference width is not enough on screens wider than the reference shape: at 2:1 the
// canvas is 1280 units wide and a dialog at (-1136, 0) would still cover a strip on the left.
// So a hidden dialog is also pushed further left through its object's local position, which
// the layout adds on top of the offsets; the offsets themselves stay exactly as above. The
// dialog stays active while hidden, so the screens living on it keep their frame steps.
//
//   SetDialogShown(box, true);                    // offsets (0, 0), no push
//   SetDialogShown(shop, false, kShopHiddenX);    // offsets (-1236, 0), pushed off
#pragma once

#include "engine/GameObject.h"
#include "engine/ui/ComponentCast.h"
#include "engine/ui/RectTransform.h"

namespace td {

inline constexpr float kDialogHiddenX = -1136;
// Far enough that no canvas up to about 16:1 shows a hidden dialog.
inline constexpr float kDialogPushX = -4 * 1136;

inline void SetDialogShown(GameObject* dialog, bool shown, float hiddenX = kDialogHiddenX) {
    RectTransform* rect = FastGet<RectTransform>(dialog);
    if (!rect) return;
    Vector2 at = shown ? Vector2(0, 0) : Vector2(hiddenX, 0);
    rect->SetOffsets(at, at);
    Vector3 p = dialog->transform()->localPosition();
    p.x = shown ? 0 : kDialogPushX;
    dialog->transform()->SetLocalPosition(p);
}

// Asked every frame by several screens, so by the kept type test.
inline bool IsDialogShown(const GameObject* dialog) {
    const RectTransform* rect = FastGet<RectTransform>(dialog);
    return rect && rect->offsetMin() == Vector2(0, 0) && rect->offsetMax() == Vector2(0, 0);
}

}  // namespace td
