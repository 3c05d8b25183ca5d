// Pointer callbacks that hand over the object they sit on: the level buttons use it so one
// handler can tell the buttons apart by name. A disabled listener ignores the pointer.
//
//   UIEventProxy onLevel = [this](GameObject* button) { BtnOnClick(button); };
//   listener->AddOnClick(onLevel);
//   listener->RemoveOnClick(onLevel);       // the same proxy (or a copy of it) comes out
#pragma once

#include "engine/Component.h"
#include "engine/ui/EventHandlers.h"

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace td {

// One callback taking the object. Copies of a proxy are equal to each other and to nothing
// else, so whoever subscribed a proxy can take that same one out again.
class UIEventProxy {
public:
    UIEventProxy() = default;
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, UIEventProxy> &&
                                                std::is_invocable_v<F&, GameObject*>>>
    UIEventProxy(F f) : call_(std::make_shared<const std::function<void(GameObject*)>>(std::move(f))) {}

    void operator()(GameObject* obj) const {
        if (call_ && *call_) (*call_)(obj);
    }
    explicit operator bool() const { return call_ && *call_; }
    bool operator==(const UIEventProxy& o) const { return call_ == o.call_; }

private:
    std::shared_ptr<const std::function<void(GameObject*)>> call_;
};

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

    // Adding appends; removing takes out the last proxy equal to the one given.
    void AddOnClick(UIEventProxy f) { OnClick.push_back(std::move(f)); }
    void RemoveOnClick(const UIEventProxy& f) { RemoveLast(OnClick, f); }
    void AddOnMouseEnter(UIEventProxy f) { OnMouseEnter.push_back(std::move(f)); }
    void RemoveOnMouseEnter(const UIEventProxy& f) { RemoveLast(OnMouseEnter, f); }
    void AddOnMouseExit(UIEventProxy f) { OnMouseExit.push_back(std::move(f)); }
    void RemoveOnMouseExit(const UIEventProxy& f) { RemoveLast(OnMouseExit, f); }

    void OnPointerClick(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData&) override { Fire(OnMouseEnter); }
    void OnPointerExit(PointerEventData&) override { Fire(OnMouseExit); }

private:
    void Fire(const std::vector<UIEventProxy>& list);
    static void RemoveLast(std::vector<UIEventProxy>& list, const UIEventProxy& f);
};

}  // namespace td
