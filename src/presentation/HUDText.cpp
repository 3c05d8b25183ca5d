#include "presentation/HUDText.h"

#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace td {

float HudCurve::Evaluate(float t) const {
    if (keys.empty()) return 0;
    if (t <= keys.front().first) return keys.front().second;
    for (size_t i = 1; i < keys.size(); ++i) {
        const auto& [t1, v1] = keys[i];
        if (t <= t1) {
            const auto& [t0, v0] = keys[i - 1];
            return t1 > t0 ? v0 + (v1 - v0) * (t - t0) / (t1 - t0) : v1;
        }
    }
    return keys.back().second;
}

void HUDText::Remap(const Remapper& r) {
    r(hud_parent);
    r(main_canvas);
    for (auto* list : {&mList, &mUnused})
        for (Entry& e : *list) r(e.label);
}

std::string HUDText::NumberText(float v) {
    const long n = std::lrint(v);  // nearest, ties to even
    return n > 0 ? "+" + std::to_string(n) : std::to_string(n);
}

Vector2 HUDText::CanvasPoint(Vector3 world) const {
    Camera* cam = Camera::main();
    if (!cam || !main_canvas || Screen::width() <= 0 || Screen::height() <= 0) return Vector2(0);
    Vector3 s = cam->WorldToScreenPoint(world);
    Rect r = main_canvas->rect();
    Vector2 size(r.width, r.height);
    return Vector2(s.x / static_cast<float>(Screen::width()) * size.x, s.y / static_cast<float>(Screen::height()) * size.y);
}

void HUDText::Add(int value, Color c, float stayDuration, const Transform* trans) {
    AddEntry(static_cast<float>(value), nullptr, c, stayDuration, trans);
}

void HUDText::Add(float value, Color c, float stayDuration, const Transform* trans) {
    AddEntry(value, nullptr, c, stayDuration, trans);
}

void HUDText::Add(const std::string& text, Color c, float stayDuration, const Transform* trans) {
    AddEntry(0, &text, c, stayDuration, trans);
}

void HUDText::AddEntry(float v, const std::string* text, Color c, float stay, const Transform* trans) {
    if (!enabled() || !trans) return;
    const float now = Time::realtimeSinceStartup();
    if (!text) {
        if (v == 0) return;
        // Numbers made in the very same moment merge into one label.
        for (auto it = mList.rbegin(); it != mList.rend(); ++it) {
            if (it->time < now) continue;
            if (it->val != 0 && (it->val > 0) == (v > 0)) {
                it->val += v;
                if (it->label) it->label->text = NumberText(it->val);
                return;
            }
        }
    }
    Entry& ent = Create();
    ent.trans_pos = trans->position();
    ent.pos = CanvasPoint(ent.trans_pos);
    ent.stay = stay;
    ent.val = text ? 0 : v;
    if (ent.label) {
        ent.label->transform()->SetLocalPosition(Vector3(ent.pos.x, ent.pos.y, 0));
        ent.label->color = c;
        ent.label->text = text ? *text : NumberText(v);
    }
    std::stable_sort(mList.begin(), mList.end(),
                     [](const Entry& a, const Entry& b) { return a.movementStart() < b.movementStart(); });
}

HUDText::Entry& HUDText::Create() {
    const float now = Time::realtimeSinceStartup();
    if (!mUnused.empty()) {
        Entry ent = std::move(mUnused.back());
        mUnused.pop_back();
        ent.time = now;
        ent.offset = 0;
        if (ent.label) ent.label->gameObject()->SetActive(true);
        mList.push_back(std::move(ent));
        return mList.back();
    }
    Transform* parent = hud_parent ? hud_parent->transform() : transform();
    GameObject* obj = World::Current().CreateObject(std::to_string(counter), parent);
    obj->AddComponent<RectTransform>();
    Text* label = obj->AddComponent<Text>();
    label->font = bitmapFont;
    label->font_size = fontSize;
    label->font_style = bold ? FontStyle::Bold : FontStyle::Normal;
    label->alignment = TextAnchor::MiddleCenter;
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
    mList.erase(mList.begin() + static_cast<long>(index));
    if (ent.label) ent.label->gameObject()->SetActive(false);
    mUnused.push_back(std::move(ent));
}

void HUDText::Update() {
    const float now = Time::realtimeSinceStartup();
    const float end = std::max({offsetCurve.LastTime(), alphaCurve.LastTime(), scaleCurve.LastTime()});
    for (Entry& e : mList)
        if (e.label && e.label->gameObject()->activeSelf()) e.pos = CanvasPoint(e.trans_pos);
    for (size_t i = mList.size(); i-- > 0;) {
        Entry& e = mList[i];
        const float t = now - e.movementStart();
        e.offset = offsetCurve.Evaluate(t);
        const float scale = std::max(scaleCurve.Evaluate(now - e.time), 0.001f);
        if (e.label) e.label->transform()->SetLocalScale(Vector3(scale));
        if (t <= end) {
            if (e.label) e.label->SetEnabled(true);
        } else {
            Delete(i);
        }
    }
    float h = 0;
    for (size_t i = mList.size(); i-- > 0;) {
        Entry& e = mList[i];
        h = std::max(h, e.offset);
        if (e.label) e.label->transform()->SetLocalPosition(Vector3(e.pos.x, e.pos.y + h, 0));
    }
}

void HUDText::OnDisable() {
    for (size_t i = mList.size(); i-- > 0;) {
        if (mList[i].label)
            mList[i].label->SetEnabled(false);
        else
            mList.erase(mList.begin() + static_cast<long>(i));
    }
}

}  // namespace td
