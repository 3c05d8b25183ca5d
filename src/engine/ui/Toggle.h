// A check box: a tap flips isOn and calls onValueChanged; `graphic` (the check mark) is
// enabled while it is on.
#pragma once

#include "engine/Event.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace td {

class Toggle : public Selectable, public IPointerClickHandler {
    COMPONENT(Toggle)
public:
    Ref<Graphic> graphic;
    Event<bool> onValueChanged;

    void Remap(const Remapper& r) override {
        Selectable::Remap(r);
        r(graphic);
    }
    void OnEnable() override;

    bool isOn() const { return is_on_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick(PointerEventData& e) override;

private:
    void Set(bool on, bool notify);
    bool is_on_ = true;
};

}  // namespace td
