// A button: a tap released over it calls its onClick listeners.
//
//   btn_close->onClick.AddListener([this] { Hide(); });
#pragma once

#include "engine/Event.h"
#include "engine/ui/Selectable.h"

namespace td {

class Button : public Selectable, public IPointerClickHandler {
    COMPONENT(Button)
public:
    Event<> onClick;

    void OnPointerClick(PointerEventData& e) override;
    // What a tap does, for code that presses the button itself (keyboard shortcuts).
    void Press();
};

}  // namespace td
