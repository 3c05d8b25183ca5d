// Base of the widgets a pointer operates (Button, Slider, Toggle): whether it takes input,
// and the colour tint of its target graphic for the normal, hover, pressed and disabled looks.
//
// Only the left mouse button and touches operate widgets.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace td {


struct ColorBlock {
    Color normal_color{1, 1, 1, 1};
    Color highlighted_color{0.96f, 0.96f, 0.96f, 1};
    Color pressed_color{0.78f, 0.78f, 0.78f, 1};
    Color disabled_color{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    bool interactable = true;
    enum class Transition { None, ColorTint };
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    // Tinted by state; the Graphic on the same object when not set.
    Ref<Graphic> target_graphic;

    void Remap(const Remapper& r) override { r(target_graphic); }
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override { ApplyTint(); }
    // The frame step only tints; input and listeners work without it.
    bool PresentationOnly() const override { return true; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

    bool isPressed() const { return pressed_; }
    bool isHovered() const { return hovered_; }
    Graphic* targetGraphic() const;

protected:
    static bool IsPrimary(const PointerEventData& e) { return e.pointerId >= -1; }
    bool CanOperate() const { return interactable && isActiveAndEnabled(); }
    void ApplyTint() const;

private:
    bool pressed_ = false;
    bool hovered_ = false;
};

}  // namespace td
