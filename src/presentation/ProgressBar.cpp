/*
 * Shows a ratio as the fill amount of an image, which is either linked by AddTo or looked up in
 * Awake.
 */
#include "presentation/ProgressBar.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "presentation/WorldBar.h"

namespace td {

void ProgressBar::Remap(const Remapper& r) {
    r(loadingBar);
    r(image);
}

// Overwrites image in either case; with no loadingBar it becomes null and SetValue does nothing.
void ProgressBar::Awake() { image = loadingBar ? loadingBar->GetComponent<Image>() : nullptr; }

void ProgressBar::SetValue(float current, float max) {
    // max has to be nonzero, and the ratio is passed on unclamped: 15 of 60 gives 0.25.
    if (image) image->fill_amount = current / max;
}

ProgressBar* ProgressBar::AddTo(GameObject* panel, Vector2 size) {
    if (!panel) return nullptr;
    GameObject* bar = panel->world()->CreateObject("bar", panel->transform());
    Image* fill = WorldBar::Build(bar, size, Color(0.98f, 0.78f, 0.25f));
    fill->fill_amount = 0;
    auto* progress = panel->AddComponent<ProgressBar>();
    progress->loadingBar = fill->gameObject();
    progress->image = fill;  // a live panel has woken already; a template's copies find it again
    return progress;
}

}  // namespace td
