// An area-damage marker: it only runs out (its damage and range are not kept).
#pragma once

#include "combat/BuffBase.h"

namespace td {

class AoeDamage : public BuffBase {
public:
    AoeDamage(ChrP1* source, float damage, float range, int level);
    std::unique_ptr<BuffBase> Clone() const override;
};

}  // namespace td
