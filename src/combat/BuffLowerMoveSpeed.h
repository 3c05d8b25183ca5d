// Slowing: the holder walks at its level speed minus `lower_move_speed_rote` units per second
// (an absolute cut, not a ratio; the character raises a negative speed to 0). Unique.
#pragma once

#include "combat/BuffBase.h"

namespace td {

class BuffLowerMoveSpeed : public BuffBase {
public:
    float lower_move_speed_rote = 0;

    BuffLowerMoveSpeed(ChrP1* source, float lower_move_speed_rote, int level);
    std::unique_ptr<BuffBase> Clone() const override;
    void Update(ChrBase* target, float elapsed) override;
};

}  // namespace td
