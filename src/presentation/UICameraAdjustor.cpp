/*
 * Compares the screen's aspect ratio with the design's and turns the result into an all-or-nothing
 * choice on the scaler. Adjust stores the size it measured, and Update runs it again only when the
 * screen no longer has that size.
 */
#include "presentation/UICameraAdjustor.h"

#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/ui/CanvasScaler.h"

namespace td {

void UICameraAdjustor::Awake() { Adjust(); }

// The scaler may have been added after this component.
void UICameraAdjustor::Start() { Adjust(); }

void UICameraAdjustor::Update() {
    if (static_cast<float>(Screen::width()) != device_width || static_cast<float>(Screen::height()) != device_height)
        Adjust();
}

void UICameraAdjustor::Adjust() {
    device_width = static_cast<float>(Screen::width());
    device_height = static_cast<float>(Screen::height());
    adjustor = 0;
    const float standard = standard_width / standard_height;
    if (device_width > 0 && device_height > 0) {
        const float device = device_width / device_height;
        // A 1024 x 768 screen has ratio 1.333 against the design's 1.775, so adjustor becomes
        // about 1.331 and the width is matched.
        if (device < standard) adjustor = standard / device;
    }
    if (auto* scaler = GetComponent<CanvasScaler>()) scaler->match_width_or_height = adjustor == 0 ? 1.0f : 0.0f;
}

}  // namespace td
