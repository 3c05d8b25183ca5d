// The guided rocket: boosts straight ahead for 0.7 s while it slows down, then steers toward
// its target at `m_RotSpeed` degrees per second without dropping below height 0.5, and from
// 2 s on flies straight at it. A rocket whose target dies picks the registered monster nearest
// to its last aim point (within 5), or ends where it is.
#pragma once

#include "combat/BulletBase.h"

namespace td {

class MissileTracking : public BulletBase {
    COMPONENT(MissileTracking)
public:
    float m_uptimer = 0;   // seconds since launch
    float m_RotSpeed = 0;  // turn rate in degrees per second (template value)

    void Start() override;
    void Update() override;
    // The registered monster nearest to `target_pos`, strictly within 5; the earlier on a tie.
    bool FindTarget(ChrP2*& found) const;
};

}  // namespace td
