// Browser input to the game's terms: KeyboardEvent.code names to keys, mouse buttons to
// pointer ids, wheel deltas to notches.
//
//   Input::SetKey(WebInput::KeyFromCode(e->code), true);    // "KeyA" -> Key::A
//   EventSystem::PointerDown(WebInput::MousePointer(e->button), p);
//
// Codes name the physical key, so the game's keys sit in the same place on every keyboard
// layout, as they do on the desktop.
#pragma once

#include "engine/Input.h"

#include <string_view>

namespace td {

class WebInput {
public:
    // Key::None for a code the game has no key for.
    static Key KeyFromCode(std::string_view code);
    // MouseEvent.button (0 left, 1 middle, 2 right) to pointers -1, -3, -2; 0 for others.
    static int MousePointer(int button);
    static Key MouseKey(int button);
    // WheelEvent.deltaY in its deltaMode (0 pixels, 1 lines, 2 pages) as wheel notches,
    // positive away from the user (as the desktop reports them).
    static float WheelNotches(double deltaY, int deltaMode);
};

}  // namespace td
