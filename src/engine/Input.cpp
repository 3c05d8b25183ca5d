// Keyboard and mouse state. See Input.h.
#include "engine/Input.h"

#include <array>

namespace td {

namespace {

constexpr size_t kKeys = static_cast<size_t>(Key::Count);

// Only held and mouse carry over from frame to frame; NewFrame resets the rest. pinch rests at 1
// because ratios are multiplied into it.
struct InputState {
    std::array<bool, kKeys> held{};
    std::array<bool, kKeys> down{};
    std::array<bool, kKeys> up{};
    bool any_down = false;
    Vector2 mouse{0};
    float scroll = 0;
    float pinch = 1;
};

InputState& S() {
    static InputState s;
    return s;
}

// Sends out-of-range values to slot 0 (None). SetKey never writes that slot, so such a key reads
// as not held.
size_t Index(Key key) {
    auto i = static_cast<size_t>(key);
    return i < kKeys ? i : 0;
}

// Indexed by the enum value. The check below compares only the counts, so a new key must go at the
// same position in both lists.
constexpr const char* kNames[] = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U",
    "V", "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "Escape", "Space", "Tab", "Return", "Backspace", "Delete", "Insert", "Home", "End", "PageUp", "PageDown",
    "LeftArrow", "RightArrow", "UpArrow", "DownArrow",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Minus", "Equals", "Plus", "Comma", "Period", "Slash",
    "Mouse0", "Mouse1", "Mouse2",
};
static_assert(std::size(kNames) == kKeys, "every key has a name");

}  // namespace

void Input::NewFrame() {
    InputState& s = S();
    s.down.fill(false);
    s.up.fill(false);
    s.any_down = false;
    s.scroll = 0;
    s.pinch = 1;
}

void Input::SetKey(Key key, bool down) {
    size_t i = Index(key);
    if (i == 0) return;
    InputState& s = S();
    // Only a change of the held state counts, so repeated down events for a held key do not report
    // a second press.
    if (down && !s.held[i]) {
        s.down[i] = true;
        s.any_down = true;
    } else if (!down && s.held[i]) {
        s.up[i] = true;
    }
    s.held[i] = down;
}

void Input::SetMousePosition(Vector2 screen) { S().mouse = screen; }
void Input::AddMouseScroll(float delta) { S().scroll += delta; }
void Input::AddPinch(float ratio) {
    // Ratios of zero or less are ignored. Pinches of 1.1 and 1.2 in one frame give 1.32.
    if (ratio > 0) S().pinch *= ratio;
}

void Input::ResetAll() {
    InputState& s = S();
    // Cleared directly because SetKey would record key-ups. The mouse position is kept.
    s.held.fill(false);
    NewFrame();
}

bool Input::GetKey(Key key) { return S().held[Index(key)]; }
bool Input::GetKeyDown(Key key) { return S().down[Index(key)]; }
bool Input::GetKeyUp(Key key) { return S().up[Index(key)]; }

bool Input::anyKey() {
    // Starts at 1 to skip None; mouse buttons are in the range and count too.
    for (size_t i = 1; i < kKeys; ++i)
        if (S().held[i]) return true;
    return false;
}
bool Input::anyKeyDown() { return S().any_down; }

Vector2 Input::mousePosition() { return S().mouse; }
float Input::mouseScrollDelta() { return S().scroll; }
float Input::pinchScale() { return S().pinch; }

const char* Input::KeyName(Key key) { return kNames[Index(key)]; }

// The match is exact, including case: "escape" gives Key::None.
Key Input::KeyFromName(const std::string& name) {
    for (size_t i = 1; i < kKeys; ++i)
        if (name == kNames[i]) return static_cast<Key>(i);
    return Key::None;
}

Key Input::MouseKey(int button) {
    switch (button) {
    case 0: return Key::Mouse0;
    case 1: return Key::Mouse1;
    case 2: return Key::Mouse2;
    default: return Key::None;
    }
}

}  // namespace td
