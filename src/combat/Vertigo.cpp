/*
 * Holds the target still by writing zero to its move_speed at every Update, after the base class
 * has done its step.
 */
#include "combat/Vertigo.h"

#include "characters/ChrBase.h"

namespace td {

Vertigo::Vertigo(ChrP1* source, int level)
    : BuffBase(source, level) {
    buffType = BuffType::Vertigo;
    is_only = true;
}

std::unique_ptr<BuffBase> Vertigo::Clone() const { return std::unique_ptr<BuffBase>(new Vertigo(*this)); }

void Vertigo::Update(ChrBase* target, float elapsed) {
    BuffBase::Update(target, elapsed);
    target->move_speed = 0;
}

}  // namespace td
