#include "presentation/HPBar.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"

namespace td {

void HPBar::Remap(const Remapper& r) { r(barImage); }

void HPBar::UpdateBar(float currentValue, float maxValue) {
    if (last_hp == currentValue || !barImage) return;
    barImage->fill_amount = Mathf::Clamp01(maxValue != 0 ? currentValue / maxValue : 0);
}

void HPBar::Update() {
    Camera* cam = Camera::main();
    if (!cam) return;
    Quaternion r = cam->transform()->rotation();
    if (transform()->rotation() != r) transform()->SetRotation(r);
}

}  // namespace td
