// Keeps the player's interface size from crowding the window. The canvas scaler enlarges every
// unit of the interface by the chosen size, and each group grows about the corner it is
// anchored to; on a window too small for that size, groups from different corners would run
// into each other or off the edge. Whenever the window's size or the chosen size changes, this
// finds the largest size, no larger than the one chosen, at which
//   - the groups in `apart` keep clear of each other and inside the window (a sliding group is
//     measured where it stands when shown), and
//   - every rectangle in `inside` (a dialog's box, the level select's buttons) lies inside the
//     window, measured as if the full-screen layer it is on were shown,
// and gives that size to the scaler on the same object. The chosen size itself stays as the
// player set it: a larger window gets it back. A canvas may offer several arrangements of its
// groups (`layouts`, roomiest first): at each size they are tried in order, and the first
// that fits is kept, so a crowded window first reflows and only then shrinks.
//
//   auto* fit = canvas->AddComponent<UiScaleFit>();
//   fit->apart = {{status}, {clock}, {card_bar, card_bar, Vector2(498, 60)}};
//   fit->layouts = {[] { Wide(); }, [] { Compact(); }};
//   fit->inside = {settings_box};
//   fit->SetChosen(1.5f);          // effective() may come out lower, e.g. 1.03
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

#include <functional>
#include <optional>
#include <vector>

namespace td {

class RectTransform;

class UiScaleFit : public Component {
    COMPONENT(UiScaleFit)
public:
    struct Group {
        Ref<RectTransform> rect;
        // For a group that slides in (or sits on one that does): the rectangle that slides and
        // its anchored position when shown.
        Ref<RectTransform> slides;
        std::optional<Vector2> shown_at;
    };
    std::vector<Group> apart;
    std::vector<std::function<void()>> layouts;
    std::vector<Ref<RectTransform>> inside;
    static constexpr float kSmallest = 0.5f;

    void Remap(const Remapper& r) override;
    void Start() override { Fit(); }
    void Update() override;

    void SetChosen(float scale);
    float chosen() const { return chosen_; }
    // The size the scaler uses now.
    float effective() const { return effective_; }
    // Fits the chosen size to the current window now; returns the size in effect.
    float Fit();
    // Whether the interface fits the current window at the scaler's present size.
    bool Fits() const;

private:
    float chosen_ = 1, effective_ = 1;
    int width_ = -1, height_ = -1;
};

}  // namespace td
