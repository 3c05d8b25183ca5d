/*
 * Builds interface objects in code, from bare rectangles up to captioned buttons and dialogs, plus
 * small animator controllers. The larger builders stack the smaller ones: Panel or Stretched makes
 * the object with its RectTransform, Fill adds the Image, and Frame, Raised and Icon give that
 * image a picture from UiArt. Captions store a text key in a LocalizedLabel rather than fixed
 * words. Builders return the part that a caller goes on to set up, which is not always the
 * outermost object.
 */
#include "screens/UiKit.h"

#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "language/LocalizedLabel.h"
#include "core/DialogRect.h"

#include <algorithm>

namespace td {

// The object goes into the current world as a child of `parent`, which must not be null.
GameObject* UiKit::Panel(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 size, Vector2 pos) {
    GameObject* obj = World::Current().CreateObject(name, parent->transform());
    obj->AddComponent<RectTransform>()->SetAnchor(anchor, size, pos);
    return obj;
}

GameObject* UiKit::Stretched(GameObject* parent, const std::string& name) {
    GameObject* obj = World::Current().CreateObject(name, parent->transform());
    obj->AddComponent<RectTransform>()->Stretch();
    return obj;
}

Image* UiKit::Fill(GameObject* obj, Color c) {
    Image* img = obj->AddComponent<Image>();
    img->color = c;
    return img;
}

Text* UiKit::Label(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 size, Vector2 pos,
                   int font_size, TextAnchor align, const std::string& text) {
    Text* t = Panel(parent, name, anchor, size, pos)->AddComponent<Text>();
    t->font_size = font_size;
    t->alignment = align;
    t->text = text;
    return t;
}

Text* UiKit::KeyLabel(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 size, Vector2 pos,
                      int font_size, const std::string& key, TextAnchor align) {
    Text* t = Label(parent, name, anchor, size, pos, font_size, align);
    t->resize_text_for_best_fit = true;
    t->resize_text_max_size = font_size;
    // Taking the smaller of the two keeps the lower limit from exceeding the upper one: a font
    // size below kSmallestText makes both equal.
    t->resize_text_min_size = std::min(font_size, kSmallestText);
    t->gameObject()->AddComponent<LocalizedLabel>()->key = key;
    return t;
}

// An empty key leaves the caption out altogether. The caption lives in a child named "caption",
// and IconKeyButton finds it by that name.
Button* UiKit::KeyButton(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 size, Vector2 pos,
                         Color c, const std::string& key, int font_size) {
    GameObject* obj = Panel(parent, name, anchor, size, pos);
    // The corner radius follows the height up to 10: a button 24 high gets 6, one 56 high gets 10
    // instead of 14.
    Raised(obj, size, c, std::min(10.0f, size.y / 4));
    Button* b = obj->AddComponent<Button>();
    if (!key.empty()) {
        GameObject* caption = Stretched(obj, "caption");
        // Insets the caption by 6 units at the sides and 3 at top and bottom, so that the text
        // keeps clear of the rim.
        caption->GetComponent<RectTransform>()->SetOffsets(Vector2(6, 3), Vector2(-6, -3));
        Text* t = caption->AddComponent<Text>();
        t->font_size = font_size;
        t->font_style = FontStyle::Bold;
        t->alignment = TextAnchor::MiddleCenter;
        t->resize_text_for_best_fit = true;
        t->resize_text_max_size = font_size;
        t->resize_text_min_size = std::min(font_size, kSmallestText);
        auto* shade = caption->AddComponent<Shadow>();
        shade->effect_color = Color(0, 0, 0, 0.45f);
        shade->effect_distance = Vector2(1, -1.5f);
        caption->AddComponent<LocalizedLabel>()->key = key;
    }
    return b;
}

Button* UiKit::IconButton(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 size, Vector2 pos, Color c,
                          UiIcon icon) {
    GameObject* obj = Panel(parent, name, anchor, size, pos);
    Raised(obj, size, c, std::min(10.0f, size.y / 4));
    Button* b = obj->AddComponent<Button>();
    // The shorter side decides, so the icon stays square and inside: a 60 x 50 button gets an icon
    // of 31.
    const float side = std::min(size.x, size.y) * 0.62f;
    Icon(obj, "icon", Vector2(0.5f), Vector2(side), Vector2(0), icon);
    return b;
}

// Takes a finished KeyButton, puts an icon at its left and then moves the caption over to make
// room.
Button* UiKit::IconKeyButton(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 size, Vector2 pos,
                             Color c, UiIcon icon, const std::string& key, int font_size) {
    Button* b = KeyButton(parent, name, anchor, size, pos, c, key, font_size);
    // For a height of 60 the icon is 33 wide and sits at 22.5, so it spans 6 to 39; the caption
    // then starts at 43, which leaves a gap of 4.
    const float side = size.y * 0.55f;
    Icon(b->gameObject(), "icon", Vector2(0, 0.5f), Vector2(side), Vector2(6 + side / 2, 0), icon);
    // Missing when the key was empty; then only the icon is shown.
    if (Transform* caption = b->transform()->Find("caption"))
        caption->gameObject()->GetComponent<RectTransform>()->SetOffsets(Vector2(side + 10, 3), Vector2(-4, -3));
    return b;
}

Image* UiKit::Icon(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 size, Vector2 pos, UiIcon icon) {
    // White leaves the picture's own colours as they are.
    Image* img = Fill(Panel(parent, name, anchor, size, pos), Color::White());
    img->sprite = UiArt::Icon(icon);
    // Lets a click on the icon reach the button beneath it.
    img->raycast_target = false;
    return img;
}

// The colours are part of the picture here, so the image itself stays white; Raised does the
// reverse and tints a white picture through the image colour.
Image* UiKit::Frame(GameObject* obj, Vector2 size, Color fill, Color rim) {
    Image* img = Fill(obj, Color::White());
    img->sprite = UiArt::Frame(size, 14, fill, rim);
    return img;
}

Image* UiKit::Raised(GameObject* obj, Vector2 size, Color c, float radius) {
    Image* img = Fill(obj, c);
    img->sprite = UiArt::Box(size, radius);
    // A shadow 3 units further down makes the box seem to stand out from what lies behind it.
    auto* drop = obj->AddComponent<Shadow>();
    drop->effect_color = Color(0, 0, 0, 0.35f);
    drop->effect_distance = Vector2(0, -3);
    return img;
}

// Creates a layer that covers the canvas with kScrim, and a framed box in its middle. The box is
// returned for filling, but it is its parent that starts hidden, so showing the dialog means
// switching the parent.
GameObject* UiKit::Dialog(GameObject* canvas, const std::string& name, Vector2 size) {
    GameObject* dialog = Stretched(canvas, name);
    Fill(dialog, kScrim);
    SetDialogShown(dialog, false);
    GameObject* box = Panel(dialog, "box", Vector2(0.5f, 0.5f), size);
    Frame(box, size, kDialog);
    return box;
}

// Clips and states share their names, so a state plays the clip added under the same one. The
// trigger leads into `state`, and the exit leads from there back to `rest`, so nobody has to reset
// it.
AnimatorControllerPtr UiKit::OneShot(const std::string& rest, const std::string& state, float length,
                                     const std::string& trigger) {
    auto c = std::make_shared<AnimatorController>();
    c->AddClip(rest, 1, true);
    c->AddClip(state, length, false);
    c->AddState(rest);
    c->AddState(state);
    c->MapTrigger(trigger, state);
    c->AddExit(state, rest);
    return c;
}

// Each pair ties a value of the integer "anim_state" to a state: {2, "Run"} makes the value 2
// select "Run". Only "Idle" gets a clip here; clips for the listed states have to be added by the
// caller if they need one.
AnimatorControllerPtr UiKit::ByAnimState(std::initializer_list<std::pair<int, const char*>> states) {
    auto c = std::make_shared<AnimatorController>();
    c->AddClip("Idle", 1, true);
    c->AddState("Idle");
    for (auto [value, state] : states) {
        c->AddState(state);
        c->MapInteger("anim_state", value, state);
    }
    return c;
}

}  // namespace td
