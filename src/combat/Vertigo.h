// Stun: the holder stands still while it lasts. Unique.
#pragma once

#include "combat/BuffBase.h"

namespace td {

class Vertigo : public BuffBase {
public:
    Vertigo(ChrP1* source, int level);
    std::unique_ptr<BuffBase> Clone() const override;
    void Update(ChrBase* target, float elapsed) override;
};

}  // namespace td
