// Browser key codes, mouse buttons and wheel steps. See WebInput.h.
#include "platform/WebInput.h"

#include <charconv>
#include <utility>

namespace td {

namespace {
// Maps browser key names, button numbers and wheel deltas to the game's terms by pattern and
// table, keeping no state. KeyFromCode uses this helper to split a family prefix from a non-empty
// remainder, then falls back to a table of exact names.
bool Suffix(std::string_view code, std::string_view prefix, std::string_view& rest) {
    if (code.substr(0, prefix.size()) != prefix) return false;
    rest = code.substr(prefix.size());
    return !rest.empty();
}
}  // namespace

// The letter, digit and function-key branches compute the enum value by offset, so Key must keep A
// to Z, Alpha0 to Alpha9 and F1 to F12 contiguous and in order.
Key WebInput::KeyFromCode(std::string_view code) {
    std::string_view rest;
    if (Suffix(code, "Key", rest) && rest.size() == 1 && rest[0] >= 'A' && rest[0] <= 'Z')
        return Key(int(Key::A) + (rest[0] - 'A'));
    if (Suffix(code, "Digit", rest) && rest.size() == 1 && rest[0] >= '0' && rest[0] <= '9')
        return Key(int(Key::Alpha0) + (rest[0] - '0'));
    if (Suffix(code, "F", rest)) {
        int n = 0;
        auto [p, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), n);
        // The whole remainder must be a number from 1 to 12: "F5" gives F1 + 4, while "F13" falls
        // through to the table and ends as None.
        if (ec == std::errc() && p == rest.data() + rest.size() && n >= 1 && n <= 12) return Key(int(Key::F1) + n - 1);
    }
    static const std::pair<std::string_view, Key> kNamed[] = {
        {"Escape", Key::Escape},        {"Space", Key::Space},           {"Tab", Key::Tab},
        {"Enter", Key::Return},         {"NumpadEnter", Key::Return},    {"Backspace", Key::Backspace},
        {"Delete", Key::Delete},        {"Insert", Key::Insert},         {"Home", Key::Home},
        {"End", Key::End},              {"PageUp", Key::PageUp},         {"PageDown", Key::PageDown},
        {"ArrowLeft", Key::LeftArrow},  {"ArrowRight", Key::RightArrow}, {"ArrowUp", Key::UpArrow},
        {"ArrowDown", Key::DownArrow},  {"ShiftLeft", Key::LeftShift},   {"ShiftRight", Key::RightShift},
        {"ControlLeft", Key::LeftControl}, {"ControlRight", Key::RightControl}, {"AltLeft", Key::LeftAlt},
        {"AltRight", Key::RightAlt},    {"Minus", Key::Minus},           {"NumpadSubtract", Key::Minus},
        {"Equal", Key::Equals},         {"NumpadAdd", Key::Plus},        {"Comma", Key::Comma},
        {"Period", Key::Period},        {"Slash", Key::Slash},
    };
    for (auto& [name, key] : kNamed)
        if (code == name) return key;
    return Key::None;
}

// Fingers are numbered from 0, so a caller must test for 0 before using the result as a pointer
// id.
int WebInput::MousePointer(int button) {
    switch (button) {
        case 0: return -1;
        case 1: return -3;
        case 2: return -2;
        default: return 0;
    }
}

// Browsers number the middle button 1 and the right one 2; the game's keys have them the other way
// round.
Key WebInput::MouseKey(int button) {
    switch (button) {
        case 0: return Key::Mouse0;
        case 1: return Key::Mouse2;
        case 2: return Key::Mouse1;
        default: return Key::None;
    }
}

// A notch is about 100 pixels or 3 lines in today's browsers.
float WebInput::WheelNotches(double deltaY, int deltaMode) {
    double notches = deltaMode == 0 ? deltaY / 100.0 : deltaMode == 1 ? deltaY / 3.0 : deltaY;
    // Browsers report scrolling down as positive, hence the sign change: 250 pixels give -2.5
    // notches.
    return static_cast<float>(-notches);
}

}  // namespace td
