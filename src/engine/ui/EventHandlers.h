// Interfaces a component implements to receive pointer events; the event system finds them on
// the object hit, or on its nearest ancestor that has one.
//
//   class ClickFloor : public Component, public IPointerClickHandler, public IDragHandler {
//       COMPONENT(ClickFloor)
//   public:
//       void OnPointerClick(PointerEventData& e) override { MouseClick(e.pointerPressRaycast.worldPosition); }
//       void OnDrag(PointerEventData& e) override { ... e.position ... }
//   };
//
// On release the order is: OnPointerUp, OnPointerClick (only for a press that did not become a
// drag), OnEndDrag.
#pragma once

#include "engine/Math.h"
#include "engine/ui/PointerEventData.h"

namespace td {

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};

// A hit-test filter: on a graphic's object or any of its ancestors, it can refuse a hit at
// a screen point (for example a round button that ignores its corners).
class ICanvasRaycastFilter {
public:
    virtual ~ICanvasRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(Vector2 screen) const = 0;
};

}  // namespace td
