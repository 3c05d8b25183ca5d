#include "presentation/UIEventListener.h"

#include "engine/ui/ClickLog.h"

#include <algorithm>

namespace td {

void UIEventListener::OnPointerClick(PointerEventData& e) {
    if (isActiveAndEnabled() && !OnClick.empty()) ClickLog::Note(ClickLog::Kind::Listener, gameObject(), &e);
    Fire(OnClick);
}

void UIEventListener::Fire(const std::vector<UIEventProxy>& list) {
    if (!isActiveAndEnabled()) return;
    // A callback may subscribe or unsubscribe; this event goes to the ones there were.
    const std::vector<UIEventProxy> calls = list;
    for (const UIEventProxy& f : calls) f(gameObject());
}

void UIEventListener::RemoveLast(std::vector<UIEventProxy>& list, const UIEventProxy& f) {
    auto it = std::find(list.rbegin(), list.rend(), f);
    if (it != list.rend()) list.erase(std::next(it).base());
}

}  // namespace td
