// Poison: `damage_sec` (through armour) once every full second it is held.
#pragma once

#include "combat/BuffBase.h"

namespace td {

class PoisonBuff : public BuffBase {
public:
    float damage_sec = 0;
    float run_time = 0;

    PoisonBuff(ChrP1* source, float damage_sec, int level);
    std::unique_ptr<BuffBase> Clone() const override;
    void Update(ChrBase* target, float elapsed) override;
};

}  // namespace td
