#include "presentation/UIEventListener.h"

namespace td {

void UIEventListener::Fire(const std::vector<UIEventProxy>& list) {
    if (!isActiveAndEnabled()) return;
    // A callback may add more; call the ones there were.
    std::vector<UIEventProxy> calls = list;
    for (const UIEventProxy& f : calls)
        if (f) f(gameObject());
}

}  // namespace td
