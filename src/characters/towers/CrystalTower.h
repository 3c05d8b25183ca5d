// Crystal towers: an aura that shortens the pause between the attacks of the towers around
// them by `tower_attack_speed` percent.
#pragma once

#include "characters/towers/AuraTower.h"

namespace td {

class CrystalTower : public AuraTower {
public:
    float tower_attack_speed = 0;  // percent, template value

    std::string GetDetailContent() override;

protected:
    std::unique_ptr<BuffBase> MakeBuff() override;
};

class CrystalTower1 : public CrystalTower {
    COMPONENT(CrystalTower1)
};

class CrystalTower2 : public CrystalTower {
    COMPONENT(CrystalTower2)
};

class CrystalTower3 : public CrystalTower {
    COMPONENT(CrystalTower3)
};

}  // namespace td
