/*
 * Counts its time down and sets the holder's speed from its level speed.
 */
#include "combat/BuffLowerMoveSpeed.h"

#include "characters/ChrBase.h"

namespace td {

BuffLowerMoveSpeed::BuffLowerMoveSpeed(ChrP1* source, float lower_move_speed_rote, int level)
    : BuffBase(source, level), lower_move_speed_rote(lower_move_speed_rote) {
    buffType = BuffType::LowerMoveSpeed;
    is_only = true;
}

std::unique_ptr<BuffBase> BuffLowerMoveSpeed::Clone() const { return std::unique_ptr<BuffBase>(new BuffLowerMoveSpeed(*this)); }

void BuffLowerMoveSpeed::Update(ChrBase* target, float elapsed) {
    BuffBase::Update(target, elapsed);
    // Assigns rather than subtracts, so it overrides a speed set earlier in the frame: level speed
    // 3 with a cut of 1 gives 2.
    target->move_speed = target->level_move_speed - lower_move_speed_rote;
}

}  // namespace td
