// The rock: a tower-shaped obstacle that only holds its cell and bends the monsters' routes.
// It never searches or attacks and has no animation; its model is turned to a random whole
// angle and it raises dust where it lands.
#pragma once

#include "characters/towers/ChrP1.h"

namespace td {

class RockTower : public ChrP1 {
    COMPONENT(RockTower)
public:
    Ref<GameObject> dust;

    void Remap(const Remapper& r) override;
    void Start() override;
    void CheckAttackTarget() override {}
    void TriggerAttack() override {}
    void SetAnimTrigger(const std::string&) override {}
    void ResetAnimTrigger(const std::string&) override {}
    void SetAnimInteger(const std::string&, int) override {}
    std::string GetDetailContent() override;
    std::string GetDetailName() override;
};

}  // namespace td
