// Canvas scale from the screen size. See CanvasScaler.h.
#include "engine/ui/CanvasScaler.h"

#include <cmath>

namespace td {

float CanvasScaler::ScaleFactor(int screenWidth, int screenHeight) const {
    const float user = user_scale > 0 ? user_scale : 1.0f;
    if (ui_scale_mode == ScaleMode::ConstantPixelSize) return (scale_factor > 0 ? scale_factor : 1.0f) * user;
    if (screenWidth <= 0 || screenHeight <= 0 || reference_resolution.x <= 0 || reference_resolution.y <= 0)
        return user;
    // Interpolating the logarithms keeps a half-way match fair: a screen twice as wide and half
    // as high as the reference comes out at scale 1.
    float logW = std::log2(float(screenWidth) / reference_resolution.x);
    float logH = std::log2(float(screenHeight) / reference_resolution.y);
    float m = Mathf::Clamp01(match_width_or_height);
    return std::exp2(Mathf::LerpUnclamped(logW, logH, m)) * user;
}

}  // namespace td
