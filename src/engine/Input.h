// Keyboard and mouse state, fed by the platform and read by game code.
//
// The platform calls, once per frame:
//   Input::NewFrame();                       // forget last frame's presses and releases
//   ...for each window event: Input::SetKey(Key::Escape, true); Input::SetMousePosition(p);
//   world.Step(dt);                          // game code reads GetKeyDown(Key::Escape)
//
// GetKeyDown / GetKeyUp are true for the one frame in which the key went down / up (even when
// it went down and up again within that frame); GetKey is true while it is held. Mouse buttons
// are keys too (Mouse0 left, Mouse1 right, Mouse2 middle). Pointer presses on the UI and the
// floor go through EventSystem, not through here.
#pragma once

#include "engine/Math.h"

#include <string>

namespace td {

enum class Key {
    None = 0,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Escape, Space, Tab, Return, Backspace, Delete, Insert, Home, End, PageUp, PageDown,
    LeftArrow, RightArrow, UpArrow, DownArrow,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Minus, Equals, Plus, Comma, Period, Slash,
    Mouse0, Mouse1, Mouse2,
    Count
};

class Input {
public:
    // Platform side.
    static void NewFrame();
    static void SetKey(Key key, bool down);
    static void SetMousePosition(Vector2 screen);
    // Scroll wheel movement this frame (positive away from the user); added up until NewFrame.
    static void AddMouseScroll(float delta);
    // Two fingers spread (ratio above 1) or closed (below 1): the new distance between them over
    // the old one; multiplied up until NewFrame.
    static void AddPinch(float ratio);
    // Releases every held key (focus lost, scene torn down) without reporting key-ups.
    static void ResetAll();

    // Game side.
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    static bool anyKey();
    static bool anyKeyDown();
    static bool GetMouseButton(int button) { return GetKey(MouseKey(button)); }
    static bool GetMouseButtonDown(int button) { return GetKeyDown(MouseKey(button)); }
    static bool GetMouseButtonUp(int button) { return GetKeyUp(MouseKey(button)); }
    // Pixels from the bottom-left corner, y up.
    static Vector2 mousePosition();
    static float mouseScrollDelta();
    // This frame's pinches multiplied together; 1 when there was none.
    static float pinchScale();

    // "Escape", "A", "F1"...; Key::None for an unknown name. Names match the enum.
    static const char* KeyName(Key key);
    static Key KeyFromName(const std::string& name);

private:
    static Key MouseKey(int button);
};

}  // namespace td
