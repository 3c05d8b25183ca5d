// Floating numbers: the coins of a kill or a refund rise from where they were earned.
//
// A label grows to full size in its first quarter second, stands for its stay time, rises 40
// canvas units over the next three seconds and is then hidden and kept for reuse, so a steady
// stream of rewards makes no new objects once enough labels exist. Labels keep to the screen
// point of the world position they were made for.
#pragma once

#include "core/Singleton.h"
#include "engine/Math.h"

#include <string>
#include <utility>
#include <vector>

namespace td {

class RectTransform;
class Text;

// Keys (time, value), linear between them and held beyond both ends.
struct HudCurve {
    std::vector<std::pair<float, float>> keys;
    float Evaluate(float t) const;
    float LastTime() const { return keys.empty() ? 0 : keys.back().first; }
};

class HUDText : public Singleton<HUDText> {
    COMPONENT(HUDText)
public:
    struct Entry {
        float time = 0;  // real time of creation
        float stay = 0;
        float offset = 0;
        float val = 0;  // the number shown; 0 for a text
        Ref<Text> label;
        Vector2 pos{0};
        Vector3 trans_pos{0};
        float movementStart() const { return time + stay; }
    };

    std::string bitmapFont;
    int fontSize = 20;
    bool bold = false;
    HudCurve offsetCurve{{{0, 0}, {3, 40}}};
    HudCurve alphaCurve{{{1, 1}, {3, 0}}};
    HudCurve scaleCurve{{{0, 0}, {0.25f, 1}}};
    std::vector<Entry> mList;
    std::vector<Entry> mUnused;
    int counter = 0;
    Ref<GameObject> hud_parent;
    Ref<RectTransform> main_canvas;

    void Remap(const Remapper& r) override;
    void Update() override;
    void OnDisable() override;

    void Add(int value, Color c, float stayDuration, const Transform* trans);
    void Add(float value, Color c, float stayDuration, const Transform* trans);
    void Add(const std::string& text, Color c, float stayDuration, const Transform* trans);
    bool isVisible() const { return !mList.empty(); }

private:
    void AddEntry(float v, const std::string* text, Color c, float stay, const Transform* trans);
    Entry& Create();
    void Delete(size_t index);
    Vector2 CanvasPoint(Vector3 world) const;
    static std::string NumberText(float v);
};

}  // namespace td
