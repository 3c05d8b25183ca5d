#include "presentation/ProgressBar.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"

namespace td {

void ProgressBar::Remap(const Remapper& r) {
    r(loadingBar);
    r(image);
}

void ProgressBar::Awake() { image = loadingBar ? loadingBar->GetComponent<Image>() : nullptr; }

void ProgressBar::SetValue(float current, float max) {
    if (image) image->fill_amount = current / max;
}

}  // namespace td
