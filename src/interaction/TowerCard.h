// The card of a tower kind or of the rock: tapping it selects the kind for placement.
#pragma once

#include "interaction/CardBase.h"

namespace td {

class TowerCard : public CardBase {
    COMPONENT(TowerCard)
public:
    void Start() override { CardBase::Start(); }
};

}  // namespace td
