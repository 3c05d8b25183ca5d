/*
 * Offers short builders for UI objects and for simple animator controllers. The larger ones are
 * made of the smaller: Label starts from Panel, KeyLabel from Label, and KeyButton and Dialog
 * combine Panel, Stretched and Fill. Objects are created in the current World under the given
 * parent, so both must exist before a call.
 */
#include "scene/UiKit.h"

#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "language/LocalizedLabel.h"
#include "screens/DialogRect.h"

namespace td {

// `anchor` is a point of the parent given as a fraction, (0.5, 0.5) being its centre, and `pos` is
// the offset from there.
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

// The text itself is not set here; the key goes to a LocalizedLabel on the same object.
Text* UiKit::KeyLabel(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 size, Vector2 pos,
                      int font_size, const std::string& key, TextAnchor align) {
    Text* t = Label(parent, name, anchor, size, pos, font_size, align);
    t->resize_text_for_best_fit = true;
    t->resize_text_max_size = font_size;
    // Keeps the lower limit from exceeding the upper one: size 28 may shrink to 10, while size 8
    // stays at 8.
    t->resize_text_min_size = std::min(font_size, 10);
    t->gameObject()->AddComponent<LocalizedLabel>()->key = key;
    return t;
}

Button* UiKit::KeyButton(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 size, Vector2 pos,
                         Color c, const std::string& key, int font_size) {
    GameObject* obj = Panel(parent, name, anchor, size, pos);
    Fill(obj, c);
    Button* b = obj->AddComponent<Button>();
    // An empty key makes a button without a caption, which leaves its face free for other content.
    if (!key.empty()) {
        GameObject* caption = Stretched(obj, "caption");
        Text* t = caption->AddComponent<Text>();
        t->font_size = font_size;
        t->font_style = FontStyle::Bold;
        t->alignment = TextAnchor::MiddleCenter;
        t->resize_text_for_best_fit = true;
        t->resize_text_max_size = font_size;
        t->resize_text_min_size = std::min(font_size, 10);
        caption->AddComponent<LocalizedLabel>()->key = key;
    }
    return b;
}

// Returns the inner box, to which content is added. The shown state was set on its full-screen
// parent, so showing the dialog has to go through that parent and not the box.
GameObject* UiKit::Dialog(GameObject* canvas, const std::string& name, Vector2 size) {
    GameObject* dialog = Stretched(canvas, name);
    Fill(dialog, kScrim);
    SetDialogShown(dialog, false);
    GameObject* box = Panel(dialog, "box", Vector2(0.5f, 0.5f), size);
    Fill(box, kDialog);
    return box;
}

// The trigger leads from `rest` to `state`, and the exit leads back, so the trigger can be used
// again.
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

// Each pair ties one value of "anim_state" to a state. Idle gets no value of its own unless the
// caller lists one.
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
