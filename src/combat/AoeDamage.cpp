/*
 * Tags a plain timed effect with its kind; the countdown comes entirely from the inherited Update.
 */
#include "combat/AoeDamage.h"

namespace td {

AoeDamage::AoeDamage(ChrP1* source, float /*damage*/, float /*range*/, int level)
    : BuffBase(source, level) {
    buffType = BuffType::AoeDamage;
}

std::unique_ptr<BuffBase> AoeDamage::Clone() const { return std::unique_ptr<BuffBase>(new AoeDamage(*this)); }

}  // namespace td
