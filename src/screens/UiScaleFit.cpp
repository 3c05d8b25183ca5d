// Fitting the interface size to the window. See UiScaleFit.h.
#include "screens/UiScaleFit.h"

#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <utility>

namespace td {

namespace {

// Rounding of the layout's sums: a hair of overlap is touching, not crowding.
constexpr float kSlack = 0.5f;

bool Overlap(const Rect& a, const Rect& b) {
    return a.x + kSlack < b.xMax() && b.x + kSlack < a.xMax() && a.y + kSlack < b.yMax() && b.y + kSlack < a.yMax();
}

bool Inside(const Rect& r, float w, float h) {
    return r.x >= -kSlack && r.y >= -kSlack && r.xMax() <= w + kSlack && r.yMax() <= h + kSlack;
}

// A button on the edge of its own panel is part of that group, not in its way.
bool Related(const Transform* a, const Transform* b) {
    for (const Transform* t = a; t; t = t->parent())
        if (t == b) return true;
    for (const Transform* t = b; t; t = t->parent())
        if (t == a) return true;
    return false;
}

Rect Measure(const UiScaleFit::Group& g) {
    RectTransform* slides = g.slides.get();
    if (!slides || !g.shown_at) return g.rect->GetScreenRect();
    const Vector2 was = slides->anchored_position;
    slides->anchored_position = *g.shown_at;
    const Rect r = g.rect->GetScreenRect();
    slides->anchored_position = was;
    return r;
}

// A rectangle on a full-screen layer of the canvas (a dialog, the level select), placed as it
// is when its layer is shown: hidden layers wait off screen.
Rect AsShown(const RectTransform& rt, const Transform* canvas) {
    Rect r = rt.GetScreenRect();
    const Transform* layer = rt.transform();
    while (layer->parent() && layer->parent() != canvas) layer = layer->parent();
    const RectTransform* lr = layer->gameObject()->GetComponent<RectTransform>();
    if (lr && lr != &rt && lr->anchor_min == Vector2(0, 0) && lr->anchor_max == Vector2(1, 1)) {
        const Rect at = lr->GetScreenRect();
        r.x -= at.x;
        r.y -= at.y;
    }
    return r;
}

}  // namespace

void UiScaleFit::Remap(const Remapper& r) {
    for (Group& g : apart) r(g.rect), r(g.slides);
    for (Ref<RectTransform>& c : inside) r(c);
}

void UiScaleFit::Update() {
    if (Screen::width() != width_ || Screen::height() != height_) Fit();
}

void UiScaleFit::SetChosen(float scale) {
    chosen_ = scale > 0 ? scale : 1;
    Fit();
}

bool UiScaleFit::Fits() const {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    std::vector<std::pair<Rect, const Transform*>> rects;
    for (const Group& g : apart)
        if (g.rect) rects.emplace_back(Measure(g), g.rect->transform());
    for (size_t i = 0; i < rects.size(); ++i) {
        if (!Inside(rects[i].first, w, h)) return false;
        for (size_t j = i + 1; j < rects.size(); ++j)
            if (!Related(rects[i].second, rects[j].second) && Overlap(rects[i].first, rects[j].first)) return false;
    }
    for (const Ref<RectTransform>& in : inside)
        if (in && !Inside(AsShown(*in, transform()), w, h)) return false;
    return true;
}

float UiScaleFit::Fit() {
    width_ = Screen::width(), height_ = Screen::height();
    CanvasScaler* scaler = GetComponent<CanvasScaler>();
    if (!scaler) return effective_ = chosen_;
    // Whole percents down from the chosen size: the first that fits is the largest that does.
    int percent = static_cast<int>(std::lround(chosen_ * 100));
    const int floor = static_cast<int>(std::lround(kSmallest * 100));
    for (;; --percent) {
        scaler->user_scale = static_cast<float>(percent) / 100.0f;
        bool fits = false;
        if (layouts.empty()) fits = Fits();
        for (const auto& layout : layouts) {
            layout();
            if ((fits = Fits())) break;
        }
        if (fits || percent <= floor) break;
    }
    return effective_ = scaler->user_scale;
}

}  // namespace td
