// How big a screen-space canvas's units are on the screen.
//
// ScaleWithScreenSize (the default) fits the reference resolution 1136 x 640: the scale is
// interpolated, in log space, between width / 1136 (match_width_or_height 0) and height / 640
// (match 1). At 1024 x 768 matching the width the scale is 0.901 and the canvas is 1136 x 852
// units; at 1280 x 640 matching the height the scale is 1 and the canvas is 1280 x 640.
// ConstantPixelSize uses scale_factor as it is. Either result is then multiplied by user_scale,
// the player's own enlargement of the whole interface (1 leaves it as fitted).
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace td {

class CanvasScaler : public Component {
    COMPONENT(CanvasScaler)
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    ScaleMode ui_scale_mode = ScaleMode::ScaleWithScreenSize;
    Vector2 reference_resolution{1136, 640};
    float match_width_or_height = 0;  // 0 matches the width, 1 the height
    float scale_factor = 1;           // for ConstantPixelSize
    float user_scale = 1;             // the player's interface size, on top of either mode

    // Screen pixels per canvas unit on a screen of that size (1 for a screen without size).
    float ScaleFactor(int screenWidth, int screenHeight) const;
};

}  // namespace td
