// Radar towers: an aura that lengthens the range of the towers around them by
// `tower_attack_range` units.
#pragma once

#include "characters/towers/AuraTower.h"

namespace td {

class RadarTower : public AuraTower {
public:
    float tower_attack_range = 0;  // board units, template value

    std::string GetDetailContent() override;

protected:
    std::unique_ptr<BuffBase> MakeBuff() override;
};

class RadarTower1 : public RadarTower {
    COMPONENT(RadarTower1)
};

class RadarTower2 : public RadarTower {
    COMPONENT(RadarTower2)
};

class RadarTower3 : public RadarTower {
    COMPONENT(RadarTower3)
};

}  // namespace td
