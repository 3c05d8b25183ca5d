// A small health bar over a monster that has been hurt: hidden at full health, after death and
// on monsters that carry a bar of their own (bosses), and when the player has switched health
// bars off. It sits on a child of the monster's body and reads the monster above it.
//
//   GameObject* bar = world.CreateObject("damage_bar", body);
//   DamageBar::AddTo(bar, Vector2(0.5f, 0.06f));
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace td {

class ChrP2;
class HPBar;

class DamageBar : public Component {
    COMPONENT(DamageBar)
public:
    Ref<HPBar> bar;
    Ref<GameObject> shown;  // the drawn part, hidden while no bar is due

    // Whether a monster shows this bar now.
    static bool Due(const ChrP2& monster, bool setting_on);

    void Remap(const Remapper& r) override;
    bool PresentationOnly() const override { return true; }
    void LateUpdate() override;

    static DamageBar* AddTo(GameObject* obj, Vector2 size);

private:
    ChrP2* Monster();
    Ref<ChrP2> monster_;
};

}  // namespace td
