// A card kind the scene keeps for creature cards; on the card bar it behaves as any card.
#pragma once

#include "interaction/CardBase.h"

namespace td {

class MonsterCard : public CardBase {
    COMPONENT(MonsterCard)
public:
    void Start() override { WireButton(); }
};

}  // namespace td
