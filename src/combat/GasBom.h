// The acid bomb's impact: a cloud that hands a clone of each of its effects to every registered
// monster strictly within `range` + 0.5 of the aim point. It deals no plain damage.
#pragma once

#include "combat/ParabolaTrackingTarget.h"

namespace td {

class GasBom : public ParabolaTrackingTarget {
    COMPONENT(GasBom)
public:
    Ref<GameObject> particle;
    float range = 0;

    void Remap(const Remapper& r) override;
    void Delete() override;
};

}  // namespace td
