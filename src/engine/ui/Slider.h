// A slider: a value between min_value and max_value that a press or drag along the slider
// sets, with onValueChanged listeners called on every change.
//
//   sdr_volume->SetValueWithoutNotify(save.sound_bg_volume);     // show, no callback
//   sdr_volume->onValueChanged.AddListener([](float v) { ... });
//
// fill_rect (anchors stretched from the start to the value) and handle_rect (anchored at the
// value) show it; the pointer position is read against the handle's parent rectangle (the
// slide area), else the fill's parent, else the slider's own rectangle.
#pragma once

#include "engine/Event.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace td {

class Slider : public Selectable, public IDragHandler, public IBeginDragHandler {
    COMPONENT(Slider)
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
    Direction direction = Direction::LeftToRight;
    float min_value = 0;
    float max_value = 1;
    bool whole_numbers = false;
    Ref<RectTransform> fill_rect;
    Ref<RectTransform> handle_rect;
    Event<float> onValueChanged;

    void Remap(const Remapper& r) override {
        Selectable::Remap(r);
        r(fill_rect);
        r(handle_rect);
    }
    void OnEnable() override;

    float value() const;
    // Clamped to the range (and rounded with whole_numbers); listeners run when it changed.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // 0..1 across the range.
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void OnPointerDown(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;

private:
    float Clamp(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void SetFromPointer(Vector2 screen);
    bool Vertical() const { return direction == Direction::BottomToTop || direction == Direction::TopToBottom; }
    bool Reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }

    float value_ = 0;
    Vector2 grab_offset_{0};  // where the handle was grabbed, so it does not jump under the finger
};

}  // namespace td
