/*
 * Steps through a list of guide pages, showing one at a time, and closes the view after the last.
 */
#include "screens/GuideManager.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace td {

void GuideManager::Remap(const Remapper& r) {
    r(guides);
    r(bg);
    r(button);
    r(view);
}

void GuideManager::Start() {
    if (button) button->onClick.AddListener([this] { btn_step_click(); });
}

void GuideManager::Guide() {
    if (view) view->SetActive(true);
    // Next adds one before it looks, so -1 makes it open page 0. With an empty list, 0 is already
    // past the end and the guide finishes at once.
    view_index = -1;
    Next();
}

void GuideManager::Next() {
    view_index += 1;
    if (view_index >= static_cast<int>(guides.size())) {
        GuideFinish();
        return;
    }
    for (const Ref<GameObject>& page : guides)
        if (page) page->SetActive(false);
    if (const Ref<GameObject>& page = guides[static_cast<size_t>(view_index)]) page->SetActive(true);
}

void GuideManager::GuideFinish() {
    view_index = -1;
    if (view) view->SetActive(false);
}

}  // namespace td
