// Floating numbers: the coins of a kill or a refund rise from where they were earned.
//
// A label grows to full size in its first quarter second, stands for its stay time, rises 40
// canvas units over the next three seconds and is then hidden and kept for reuse, so a steady
// stream of rewards makes no new objects once enough labels exist. Labels keep to the screen
// point of the world position they were made for, and a label stays at least as high as every
// later one, so a burst of numbers stacks instead of overlapping on the way up. Every call is
// a moment of its own, so several kills in one frame show one number each; numbers of the same
// sign stamped with one moment add up in one label.
//
//   HUDText::Instance->Add(15, coin_color, 0, monster->transform());   // "+15"
//   const HUDText::Moment m = HUDText::Instance->NewMoment();          // one sum for a batch:
//   for (ChrP2* m : hit) HUDText::Instance->Add(4, coin_color, 0, m->transform(), m);
//   HUDText::Instance->Add(std::string("Boss!"), Color::White(), 1, tower->transform());
#pragma once

#include "engine/Singleton.h"
#include "engine/Math.h"
#include "engine/ui/Font.h"
#include "presentation/AnimationCurve.h"

#include <cstdint>
#include <string>
#include <vector>

namespace td {

class RectTransform;
class Text;

class HUDText : public Singleton<HUDText> {
    COMPONENT(HUDText)
public:
    // What a call is stamped with; numbers merge only into a label of the very same stamp.
    using Moment = uint64_t;

    struct Entry {
        float time = 0;  // real time of creation
        Moment moment = 0;
        float stay = 0;  // seconds standing before the rise
        float offset = 0;
        float val = 0;   // the number shown; 0 for a text
        Ref<Text> label;
        Vector2 pos{0};  // canvas units
        Vector3 trans_pos{0};
        float lift = 0;   // canvas units below its point, clear of the labels it would cover
        float width = 0;  // canvas units, about
        float movementStart() const { return time + stay; }
    };

    std::string bitmapFont = Font::kDefault;
    int fontSize = 20;
    FontStyle fontStyle = FontStyle::Normal;
    AnimationCurve offsetCurve{{0, 0}, {3, 40}};
    AnimationCurve alphaCurve{{1, 1}, {3, 0}};  // only its end counts: the lifetime
    AnimationCurve scaleCurve{{0, 0}, {0.25f, 1}};
    std::vector<Entry> mList;    // on screen, by movementStart
    std::vector<Entry> mUnused;  // hidden, for reuse
    int counter = 0;             // labels ever made; names them
    Ref<GameObject> hud_parent;
    Ref<RectTransform> main_canvas;

    void Remap(const Remapper& r) override;
    void Update() override;
    void OnDisable() override;

    // Shows the number (nothing for 0) or the text at the screen point of `trans`.
    // Without a moment the call is a moment of its own.
    void Add(int value, Color c, float stayDuration, const Transform* trans, Moment moment = 0);
    void Add(float value, Color c, float stayDuration, const Transform* trans, Moment moment = 0);
    void Add(const std::string& text, Color c, float stayDuration, const Transform* trans);
    bool isVisible() const { return !mList.empty(); }
    Moment NewMoment() { return ++moments_; }

    // "+7", "-3"; the nearest integer, ties to even.
    static std::string NumberText(float v);
    // -1, 0 or 1 as a starts rising before, with or after b.
    static int Comparison(const Entry& a, const Entry& b);

private:
    void AddEntry(float v, const std::string* text, Color c, float stay, const Transform* trans, Moment moment);
    Entry& Create();
    void Delete(size_t index);
    void UIFollowTarget();
    Vector2 CanvasPoint(Vector3 world) const;
    float LabelWidth(const std::string& shown) const;
    float FreeLift(const Entry& ent) const;

    static constexpr int kMaxLines = 6;  // a burst deeper than this may overlap
    Moment moments_ = 0;
};

}  // namespace td
