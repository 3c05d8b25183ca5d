// Slider value, pointer input and visuals. See Slider.h.
#include "engine/ui/Slider.h"

#include "engine/GameObject.h"

#include <cmath>

namespace td {

float Slider::Clamp(float v) const {
    // Sorting the ends lets min_value exceed max_value without breaking the clamp.
    float lo = std::min(min_value, max_value), hi = std::max(min_value, max_value);
    v = Mathf::Clamp(v, lo, hi);
    if (whole_numbers) v = std::round(v);
    return v;
}

// Clamped again on reading, because the public range can change after value_ was stored.
float Slider::value() const { return Clamp(value_); }
void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
    float nv = Clamp(v);
    bool changed = nv != value_;
    value_ = nv;
    // Visuals are refreshed even for an unchanged value, and before listeners run, so a listener
    // sees the new value and anchors.
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(nv);
}

float Slider::normalizedValue() const {
    // An empty range has no fraction to compute, so it counts as 0.
    if (Mathf::Approximately(min_value, max_value)) return 0;
    return Mathf::InverseLerp(min_value, max_value, value());
}

void Slider::SetNormalizedValue(float t) { SetValue(Mathf::LerpUnclamped(min_value, max_value, Mathf::Clamp01(t))); }

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    int axis = Vertical() ? 1 : 0;
    if (fill_rect) {
        // Reversed sliders fill from the far end: at 0.3 the anchors are 0.7 and 1. Anchors on the
        // other axis are left alone.
        fill_rect->anchor_min[axis] = Reversed() ? 1 - t : 0;
        fill_rect->anchor_max[axis] = Reversed() ? 1 : t;
    }
    if (handle_rect) {
        float a = Reversed() ? 1 - t : t;
        handle_rect->anchor_min[axis] = handle_rect->anchor_max[axis] = a;
    }
}

void Slider::SetFromPointer(Vector2 screen) {
    const RectTransform* area = nullptr;
    if (handle_rect && handle_rect->transform()->parent())
        area = handle_rect->transform()->parent()->gameObject()->GetComponent<RectTransform>();
    if (!area && fill_rect && fill_rect->transform()->parent())
        area = fill_rect->transform()->parent()->gameObject()->GetComponent<RectTransform>();
    if (!area) area = GetComponent<RectTransform>();
    if (!area) return;
    Rect r = area->GetScreenRect();
    int axis = Vertical() ? 1 : 0;
    float lo = axis ? r.y : r.x, size = axis ? r.height : r.width;
    // A collapsed area cannot be divided by, so the value stays as it is.
    if (size <= 0) return;
    // In an area starting at 100 and 200 wide, a pointer at 150 gives 0.25, or 0.75 when reversed.
    float t = Mathf::Clamp01(((screen - grab_offset_)[axis] - lo) / size);
    SetNormalizedValue(Reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (!IsPrimary(e) || !CanOperate()) return;
    // Cleared first, or the offset of an earlier grab would shift this press.
    grab_offset_ = {0, 0};
    if (handle_rect && handle_rect->isActiveAndEnabled() && handle_rect->ContainsScreenPoint(e.position))
        grab_offset_ = e.position - handle_rect->GetScreenRect().center();
    else
        SetFromPointer(e.position);
}

void Slider::OnBeginDrag(PointerEventData& e) {
    if (IsPrimary(e) && CanOperate()) SetFromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsPrimary(e) && CanOperate()) SetFromPointer(e.position);
}

}  // namespace td
