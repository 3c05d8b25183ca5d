// Bleeding: a hit of `damage` every `damage_frequency` seconds of real time. It never lowers its
// own time, so once given a positive time it lasts as long as its holder.
#pragma once

#include "combat/BuffBase.h"

namespace td {

class BuffBleeding : public BuffBase {
public:
    float damage_frequency = 1;
    float damage = 1;
    float next_damage = 0;

    BuffBleeding(ChrP1* source, int level);
    std::unique_ptr<BuffBase> Clone() const override;
    void Update(ChrBase* target, float elapsed) override;
};

}  // namespace td
