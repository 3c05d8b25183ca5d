// How the game's canvas sits on a web page: it fills the browser's viewport, in landscape.
//
// On a portrait touch screen (a phone held upright) the canvas is laid out landscape and turned
// a quarter clockwise, so the game always shows the wide picture it was made for and fills the
// screen; the player turns the phone. Its drawing buffer is the CSS size times the device pixel
// ratio, capped (at most 2 pixels per CSS pixel, at most kMaxPixels on the long side) so phones
// with very dense screens still keep their frame rate.
//
//   WebLayout l = WebLayout::Fit(390, 844, 3.0, true);   // an upright phone
//   // l.rotated, l.css_width = 844, l.css_height = 390, l.pixel_width = 1688 ...
//   Vector2 p = l.ToScreen(clientX, clientY);            // game pixels, bottom-left, y up
//
// Client points are CSS pixels from the viewport's top-left corner, as browser events give them.
#pragma once

#include "engine/Math.h"

#include <string>

namespace td {

struct WebLayout {
    static constexpr double kMaxPixelRatio = 2.0;
    static constexpr double kMaxPixels = 2560;  // long side of the drawing buffer

    double viewport_width = 0, viewport_height = 0;  // CSS pixels
    bool rotated = false;
    double css_width = 0, css_height = 0;  // the canvas box before turning (landscape when rotated)
    int pixel_width = 1, pixel_height = 1;  // drawing buffer
    double pixel_ratio = 1;                 // drawing pixels per CSS pixel

    // The layout for a viewport; `touch` says the page is used with fingers (a coarse pointer),
    // which is when an upright screen is turned.
    static WebLayout Fit(double viewportWidth, double viewportHeight, double devicePixelRatio, bool touch);

    // A client point to game screen pixels (bottom-left origin, y up), and back.
    Vector2 ToScreen(double clientX, double clientY) const;
    Vector2 ToClient(Vector2 screen) const;

    // Dots per inch of the drawing buffer, taking a CSS pixel as 1/96 inch.
    float Dpi() const { return static_cast<float>(96.0 * pixel_ratio); }
    // The canvas's CSS: its box, and the quarter turn that brings it on screen when rotated.
    std::string CanvasStyle() const;

    bool operator==(const WebLayout&) const = default;
};

}  // namespace td
