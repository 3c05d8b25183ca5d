#include "presentation/HUDText.h"

#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace td {

void HUDText::Remap(const Remapper& r) {
    r(hud_parent);
    r(main_canvas);
    for (auto* list : {&mList, &mUnused})
        for (Entry& e : *list) r(e.label);
}

std::string HUDText::NumberText(float v) {
    const long n = std::lrint(v);  // the default rounding mode: nearest, ties to even
    return n > 0 ? "+" + std::to_string(n) : std::to_string(n);
}

int HUDText::Comparison(const Entry& a, const Entry& b) {
    if (a.movementStart() < b.movementStart()) return -1;
    return a.movementStart() > b.movementStart() ? 1 : 0;
}

Vector2 HUDText::CanvasPoint(Vector3 world) const {
    Camera* cam = Camera::main();
    if (!cam || !main_canvas || Screen::width() <= 0 || Screen::height() <= 0) return Vector2(0);
    const Vector3 s = cam->WorldToScreenPoint(world);
    const Rect r = main_canvas->rect();
    return {s.x / static_cast<float>(Screen::width()) * r.width, s.y / static_cast<float>(Screen::height()) * r.height};
}

void HUDText::Add(int value, Color c, float stayDuration, const Transform* trans, Moment moment) {
    AddEntry(static_cast<float>(value), nullptr, c, stayDuration, trans, moment);
}

void HUDText::Add(float value, Color c, float stayDuration, const Transform* trans, Moment moment) {
    AddEntry(value, nullptr, c, stayDuration, trans, moment);
}

void HUDText::Add(const std::string& text, Color c, float stayDuration, const Transform* trans) {
    AddEntry(0, &text, c, stayDuration, trans, 0);
}

void HUDText::AddEntry(float v, const std::string* text, Color c, float stay, const Transform* trans, Moment moment) {
    if (!enabled() || !trans) return;
    if (!text) {
        if (v == 0) return;
        for (auto it = mList.rbegin(); moment != 0 && it != mList.rend(); ++it) {
            if (it->moment != moment) continue;
            if (it->val != 0 && (it->val > 0) == (v > 0)) {
                it->val += v;
                if (it->label) it->label->text = NumberText(it->val);
                return;
            }
        }
    }
    const std::string shown = text ? *text : NumberText(v);
    Entry& ent = Create();
    ent.moment = moment;
    ent.trans_pos = trans->position();
    // Where a label stands only matters to the picture: a world that nothing draws places it
    // once it is drawn again (the stacking of what was made meanwhile is lost, not the labels).
    const bool drawn = gameObject()->world()->drawn();
    ent.pos = drawn ? CanvasPoint(ent.trans_pos) : Vector2(0);
    ent.stay = stay;
    ent.val = text ? 0 : v;
    ent.width = LabelWidth(shown);
    ent.lift = drawn ? FreeLift(ent) : 0;
    if (Text* label = ent.label.get()) {
        label->transform()->SetLocalPosition(Vector3(ent.pos.x, ent.pos.y + ent.lift, 0));
        label->color = c;
        label->text = shown;
    }
    // A stable insertion sort: the list is short and in order but for the label just added, and
    // std::stable_sort would ask the heap for a buffer on every reward.
    for (size_t i = 1; i < mList.size(); ++i)
        for (size_t j = i; j > 0 && Comparison(mList[j], mList[j - 1]) < 0; --j) std::swap(mList[j], mList[j - 1]);
}

float HUDText::LabelWidth(const std::string& shown) const {
    size_t glyphs = 0;
    for (unsigned char ch : shown) glyphs += (ch & 0xC0) != 0x80;  // UTF-8 lead bytes
    return static_cast<float>(fontSize) * 0.62f * static_cast<float>(std::max<size_t>(glyphs, 1));
}

// A new label that would cover one still on screen goes one line under the lowest it covers:
// the earlier ones rise first and the burst reads as a column of numbers. Labels start rising
// at once and follow one curve, so an earlier label stays above a later one all the way up.
float HUDText::FreeLift(const Entry& ent) const {
    const float line = static_cast<float>(fontSize) * 1.15f;
    float lift = 0;
    for (int pass = 0; pass < kMaxLines; ++pass) {
        bool moved = false;
        for (const Entry& e : mList) {
            if (&e == &ent || !e.label || !e.label->gameObject()->activeSelf()) continue;
            const float other = e.pos.y + e.lift + e.offset;
            if (std::abs(e.pos.x - ent.pos.x) * 2 >= e.width + ent.width) continue;
            if (std::abs(other - (ent.pos.y + lift)) >= line) continue;
            lift = other - ent.pos.y - line;
            moved = true;
        }
        if (!moved) break;
    }
    return lift;
}
HUDText::Entry& HUDText::Create() {
    const float now = Time::realtimeSinceStartup();
    if (!mUnused.empty()) {
        Entry ent = std::move(mUnused.back());
        mUnused.pop_back();
        ent.time = now;
        ent.offset = 0;
        ent.lift = 0;
        if (ent.label) ent.label->gameObject()->SetActive(true);
        mList.push_back(std::move(ent));
        return mList.back();
    }
    Transform* parent = hud_parent ? hud_parent->transform() : transform();
    GameObject* obj = gameObject()->world()->CreateObject(std::to_string(counter), parent);
    // Positions count from the parent's pivot, so the labels use the canvas's coordinates with
    // the origin where hud_parent puts it.
    auto* rect = obj->AddComponent<RectTransform>();
    const auto* parentRect = parent->gameObject()->GetComponent<RectTransform>();
    rect->anchor_min = rect->anchor_max = parentRect ? parentRect->pivot : Vector2(0.5f);
    auto* label = obj->AddComponent<Text>();
    label->font = bitmapFont;
    label->font_size = fontSize;
    label->font_style = fontStyle;
    label->alignment = TextAnchor::MiddleCenter;
    label->horizontal_overflow = HorizontalWrapMode::Overflow;
    label->vertical_overflow = VerticalWrapMode::Overflow;
    auto* outline = obj->AddComponent<Outline>();
    outline->effect_color = Color(0.2f, 0.2f, 0.2f, 1);
    outline->effect_distance = Vector2(0.5f, -0.5f);
    obj->transform()->SetLocalScale(Vector3(0.001f));
    Entry ent;
    ent.time = now;
    ent.label = label;
    mList.push_back(std::move(ent));
    counter += 1;
    return mList.back();
}

void HUDText::Delete(size_t index) {
    Entry ent = std::move(mList[index]);
    mList.erase(mList.begin() + static_cast<std::ptrdiff_t>(index));
    if (ent.label) ent.label->gameObject()->SetActive(false);
    mUnused.push_back(std::move(ent));
}

// Labels keep to their world point while the camera moves; they do not follow a moving object.
void HUDText::UIFollowTarget() {
    for (Entry& e : mList)
        if (e.label && e.label->gameObject()->activeSelf()) e.pos = CanvasPoint(e.trans_pos);
}

void HUDText::Update() {
    const float now = Time::realtimeSinceStartup();
    const float end = std::max({offsetCurve.LastTime(), alphaCurve.LastTime(), scaleCurve.LastTime()});
    // Labels live and die by their times alone; their places and sizes are for the picture.
    const bool drawn = gameObject()->world()->drawn();
    if (drawn) UIFollowTarget();
    for (size_t i = mList.size(); i-- > 0;) {
        Entry& e = mList[i];
        const float t = now - e.movementStart();
        if (drawn) {
            e.offset = offsetCurve.Evaluate(t);
            if (e.label) e.label->transform()->SetLocalScale(Vector3(std::max(scaleCurve.Evaluate(now - e.time), 0.001f)));
        }
        if (t <= end) {
            if (e.label) e.label->SetEnabled(true);
        } else {
            Delete(i);
        }
    }
    if (!drawn) return;
    float h = 0;
    for (size_t i = mList.size(); i-- > 0;) {
        Entry& e = mList[i];
        h = std::max(h, e.offset);
        if (e.label) e.label->transform()->SetLocalPosition(Vector3(e.pos.x, e.pos.y + e.lift + h, 0));
    }
}

void HUDText::OnDisable() {
    for (size_t i = mList.size(); i-- > 0;) {
        if (mList[i].label)
            mList[i].label->SetEnabled(false);
        else
            mList.erase(mList.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

}  // namespace td
