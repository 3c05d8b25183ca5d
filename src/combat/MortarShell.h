// The mortar shell's impact: plain damage to every registered monster within `ranage` + 0.5
// of the aim point (inclusive). It carries no effects.
#pragma once

#include "combat/ParabolaTrackingTarget.h"

namespace td {

class MortarShell : public ParabolaTrackingTarget {
    COMPONENT(MortarShell)
public:
    Ref<GameObject> particle;
    float ranage = 0;  // blast radius, less the half cell every blast adds

    void Remap(const Remapper& r) override;
    void Delete() override;
};

}  // namespace td
