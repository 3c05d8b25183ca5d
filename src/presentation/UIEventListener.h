// Pointer callbacks that hand over the object they sit on: the level buttons use it so one
// handler can tell the buttons apart by name. A disabled listener ignores the pointer.
#pragma once

#include "engine/Component.h"
#include "engine/ui/EventHandlers.h"

#include <functional>
#include <vector>

namespace td {

using UIEventProxy = std::function<void(GameObject*)>;

class UIEventListener : public Component,
                        public IPointerClickHandler,
                        public IPointerEnterHandler,
                        public IPointerExitHandler {
    COMPONENT(UIEventListener)
public:
    std::vector<UIEventProxy> OnClick;
    std::vector<UIEventProxy> OnMouseEnter;
    std::vector<UIEventProxy> OnMouseExit;

    UIEventListener() = default;
    // Callbacks are wiring made at run time; a copy starts without them.
    UIEventListener(const UIEventListener& o) : Component(o) {}

    void OnPointerClick(PointerEventData&) override { Fire(OnClick); }
    void OnPointerEnter(PointerEventData&) override { Fire(OnMouseEnter); }
    void OnPointerExit(PointerEventData&) override { Fire(OnMouseExit); }

private:
    void Fire(const std::vector<UIEventProxy>& list);
};

}  // namespace td
