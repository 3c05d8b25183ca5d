// The rocket's impact: an explosion on its own monster only (no area), or nothing at all when
// that monster is gone.
#pragma once

#include "combat/MissileTracking.h"

namespace td {

class Missile : public MissileTracking {
    COMPONENT(Missile)
public:
    Ref<GameObject> particle;

    void Remap(const Remapper& r) override;
    void Delete() override;
};

}  // namespace td
