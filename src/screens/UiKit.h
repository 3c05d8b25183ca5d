// Building blocks of the game's screens on the 1136 x 640 reference canvas: rectangles anchored
// to a point of their parent, full-stretch layers, filled backgrounds, labels (fixed text or a
// text-table key), buttons with a caption and full-screen dialogs that start off screen.
//
//   GameObject* box = UiKit::Panel(canvas, "box", {0.5f, 0.5f}, {400, 240});
//   UiKit::Fill(box, UiKit::kPanel);
//   Button* ok = UiKit::KeyButton(box, "btn_ok", {0.5f, 0}, {160, 56}, {0, 44}, UiKit::kGo, "ui_ok");
#pragma once

#include "engine/AnimatorController.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/TextLayout.h"
#include "screens/UiArt.h"

#include <initializer_list>
#include <string>
#include <utility>

namespace td {

class Button;
class Image;
class Text;

class UiKit {
public:
    static inline const Color kPanel = Color(0.08f, 0.1f, 0.14f, 0.82f);
    static inline const Color kDialog = Color(0.1f, 0.12f, 0.17f, 0.97f);
    static inline const Color kScrim = Color(0.03f, 0.04f, 0.07f, 0.7f);
    static inline const Color kGo = Color::Hex(0x3aa55a);
    static inline const Color kStop = Color::Hex(0xa53a3a);
    static inline const Color kPlain = Color::Hex(0x3a6ea5);
    static inline const Color kGold = Color::Hex(0xffd24a);
    static inline const Color kText = Color::Hex(0xeef2f8);
    static inline const Color kMuted = Color::Hex(0xa8b4c4);
    static constexpr float kEdge = 12;                       // margin to the screen's edges
    static constexpr int kSmallestText = 14;                 // no text is drawn smaller (reference screen)

    static GameObject* Panel(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 size,
                             Vector2 pos = Vector2(0));
    static GameObject* Stretched(GameObject* parent, const std::string& name);
    static Image* Fill(GameObject* obj, Color c);
    static Text* Label(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 size, Vector2 pos,
                       int font_size, TextAnchor align = TextAnchor::MiddleCenter, const std::string& text = "");
    // A label showing the text of `key` in the current language.
    static Text* KeyLabel(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 size, Vector2 pos,
                          int font_size, const std::string& key, TextAnchor align = TextAnchor::MiddleCenter);
    // A filled button whose caption is the text of `key` (none for an empty key).
    static Button* KeyButton(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 size, Vector2 pos,
                             Color c, const std::string& key, int font_size = 22);
    // A button showing an icon instead of a caption.
    static Button* IconButton(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 size, Vector2 pos,
                              Color c, UiIcon icon);
    // A captioned button with an icon at its left end.
    static Button* IconKeyButton(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 size, Vector2 pos,
                                 Color c, UiIcon icon, const std::string& key, int font_size = 20);
    // An icon picture that takes no taps.
    static Image* Icon(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 size, Vector2 pos, UiIcon icon);
    // A rounded panel of `size` in the frame colours (one look for every panel of the game).
    static Image* Frame(GameObject* obj, Vector2 size, Color fill = UiArt::kFrameFill, Color rim = UiArt::kFrameRim);
    // A rounded, shaded box tinted `c` (buttons, cards, chips).
    static Image* Raised(GameObject* obj, Vector2 size, Color c, float radius = 10);
    // A full-screen dialog with a dimmed backdrop and a centred box of `size`; returns the box.
    // The dialog itself (the box's parent) starts off screen.
    static GameObject* Dialog(GameObject* canvas, const std::string& name, Vector2 size);

    // Animation controllers of the panels: a resting state, and `state` played once for
    // `length` seconds on `trigger` before going back to rest.
    static AnimatorControllerPtr OneShot(const std::string& rest, const std::string& state, float length,
                                         const std::string& trigger);
    // A resting state "Idle" and still states entered when the int "anim_state" takes a value.
    static AnimatorControllerPtr ByAnimState(std::initializer_list<std::pair<int, const char*>> states);
};

}  // namespace td
