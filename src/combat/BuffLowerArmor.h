// Armour break: lowers the holder's current armour by `lower_armor_num` (several add up).
#pragma once

#include "combat/BuffBase.h"

namespace td {

class BuffLowerArmor : public BuffBase {
public:
    float lower_armor_num = 0;

    BuffLowerArmor(ChrP1* source, int level);
    std::unique_ptr<BuffBase> Clone() const override;
    void Update(ChrBase* target, float elapsed) override;
};

}  // namespace td
