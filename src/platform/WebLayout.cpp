// Canvas placement on the page. See WebLayout.h.
#include "platform/WebLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace td {

// Fits a landscape canvas to the viewport and converts points between page and game pixels. Fit
// fixes the box, the turn and the buffer size; ToScreen, ToClient and CanvasStyle all read those
// same fields, so a change to the turn must be made in all three.
WebLayout WebLayout::Fit(double viewportWidth, double viewportHeight, double devicePixelRatio, bool touch) {
    WebLayout l;
    // At least 1, because the sizes are divided by later.
    l.viewport_width = std::max(viewportWidth, 1.0);
    l.viewport_height = std::max(viewportHeight, 1.0);
    l.rotated = touch && l.viewport_height > l.viewport_width;
    l.css_width = l.rotated ? l.viewport_height : l.viewport_width;
    l.css_height = l.rotated ? l.viewport_width : l.viewport_height;
    double ratio = std::clamp(devicePixelRatio > 0 ? devicePixelRatio : 1.0, 0.25, kMaxPixelRatio);
    // A 1920 x 1080 box at ratio 2 would be 3840 wide; the ratio drops to 1.333 and the buffer to
    // 2560 x 1440.
    ratio = std::min(ratio, kMaxPixels / std::max(l.css_width, l.css_height));
    l.pixel_width = std::max(1, static_cast<int>(std::lround(l.css_width * ratio)));
    l.pixel_height = std::max(1, static_cast<int>(std::lround(l.css_height * ratio)));
    l.pixel_ratio = l.pixel_width / l.css_width;
    return l;
}

// The turned canvas has its top-left corner at the viewport's top-right: canvas point (u, v)
// shows at client (viewport_width - v, u).
Vector2 WebLayout::ToScreen(double clientX, double clientY) const {
    double u = rotated ? clientY : clientX;
    double v = rotated ? viewport_width - clientX : clientY;
    // Each side was rounded on its own, so the two scales can differ slightly.
    double sx = pixel_width / css_width, sy = pixel_height / css_height;
    return {static_cast<float>(u * sx), static_cast<float>((css_height - v) * sy)};
}

Vector2 WebLayout::ToClient(Vector2 screen) const {
    double u = screen.x * css_width / pixel_width;
    double v = css_height - screen.y * css_height / pixel_height;
    // Undoes ToScreen's turn, after the scaling and the y flip.
    if (rotated) return {static_cast<float>(viewport_width - v), static_cast<float>(u)};
    return {static_cast<float>(u), static_cast<float>(v)};
}

std::string WebLayout::CanvasStyle() const {
    char buf[256];
    if (rotated)
        std::snprintf(buf, sizeof buf,
                      "width:%.2fpx;height:%.2fpx;transform-origin:0 0;transform:translate(%.2fpx,0) rotate(90deg)",
                      css_width, css_height, viewport_width);
    else
        std::snprintf(buf, sizeof buf, "width:%.2fpx;height:%.2fpx;transform:none", css_width, css_height);
    return buf;
}

}  // namespace td
