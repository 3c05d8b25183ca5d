// Fits the UI to the screen's shape through the canvas scaler on its object: a screen at least
// as wide as the design (1136 : 640) matches the design height, a narrower one (4:3 tablets)
// matches the width, so nothing is cut off at the sides. adjustor says how much narrower the
// screen is (0 for a wide one). A window that is resized is fitted again.
#pragma once

#include "engine/Component.h"

namespace td {

class UICameraAdjustor : public Component {
    COMPONENT(UICameraAdjustor)
public:
    float standard_width = 1136;
    float standard_height = 640;
    float device_width = 0;
    float device_height = 0;
    float adjustor = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    // Measures the screen and sets the scaler's match.
    void Adjust();
};

}  // namespace td
