/*
 * Drives a filled image from hit points and copies the main camera's rotation so the bar stays
 * parallel to the screen.
 */
#include "presentation/HPBar.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "presentation/WorldBar.h"

namespace td {

void HPBar::Remap(const Remapper& r) { r(barImage); }

void HPBar::UpdateBar(float currentValue, float maxValue) {
    if (last_hp == currentValue || !barImage) return;
    // A maximum of 0 gives an empty bar instead of a division by zero; 30 of 120 fills 0.25.
    barImage->fill_amount = Mathf::Clamp01(maxValue != 0 ? currentValue / maxValue : 0);
}

void HPBar::Update() {
    Camera* cam = Camera::main();
    if (!cam) return;
    const Quaternion r = cam->transform()->rotation();
    // Written only when it differs, so a still camera leaves the transform untouched.
    if (transform()->rotation() != r) transform()->SetRotation(r);
}

HPBar* HPBar::AddTo(GameObject* obj, Vector2 size) {
    if (!obj) return nullptr;
    auto* bar = obj->AddComponent<HPBar>();
    bar->barImage = WorldBar::Build(obj, size, Color(0.9f, 0.2f, 0.18f));
    return bar;
}

}  // namespace td
