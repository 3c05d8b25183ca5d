// The draw button of the head-up display: for 100 coins it gives one random tower card, of
// tier 1 as a rule (tier 2 in 30 of 1000 draws, tier 3 in 1 of 1000), every family equally
// likely. It allows one draw every 2 seconds and shakes every 5 seconds to draw the eye.
#pragma once

#include "core/GameEnums.h"
#include "engine/Component.h"

#include <array>

namespace td {

class Animator;

class RandomCard : public Component {
    COMPONENT(RandomCard)
public:
    static constexpr int kPrice = 100;

    Ref<Animator> anim;
    float click_cooling = 0;
    float click_cooling_full = 2;
    float shake_cooling = 0;
    float shake_cooling_full = 5;
    std::array<NodeDef, 11> star1_defs{
        NodeDef::AcidTower1,   NodeDef::CrossbowTower1, NodeDef::MortarTower1, NodeDef::GatlingTower1,
        NodeDef::MineTower1,   NodeDef::GaussTower1,    NodeDef::PlasmaTower1, NodeDef::TeslaTower1,
        NodeDef::Rocket1Tower1, NodeDef::RadarTower1,   NodeDef::CrystalTower1,
    };

    void Remap(const Remapper& r) override { r(anim); }
    void Start() override;
    void Update() override;

    void btn_click();

private:
    // The kind a draw gives for a family index (0 to 10) and a tier roll (0 to 999).
    NodeDef Pick(int family, int roll) const;
};

}  // namespace td
