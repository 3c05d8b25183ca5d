// What the nine firing families share beyond the tower itself: their name and description
// come from the language table, the description showing the tower's level attack.
#pragma once

#include "characters/towers/ChrP1.h"

namespace td {

class FiringTower : public ChrP1 {
public:
    std::string GetDetailContent() override;
    std::string GetDetailName() override;
    // For the description's figures: one hit's damage on a monster of `armor` and the hits of
    // one attack.
    virtual float HitDamageAgainst(float armor) const;
    virtual int HitsPerAttack() const { return 1; }

protected:
    // Releases the attack after `seconds` of game time, unless the tower is gone by then.
    void LaunchAfter(float seconds);
};

}  // namespace td
