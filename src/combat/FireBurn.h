// Burning: `damage_500ms` (through armour) once every full half second it is held.
#pragma once

#include "combat/BuffBase.h"

namespace td {

class FireBurn : public BuffBase {
public:
    float damage_500ms = 0;
    float run_time = 0;

    FireBurn(ChrP1* source, float damage_500ms, int level);
    std::unique_ptr<BuffBase> Clone() const override;
    void Update(ChrBase* target, float elapsed) override;
};

}  // namespace td
