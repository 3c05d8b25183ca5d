// A monster kind with no behaviour of its own: it walks and dies exactly as a plain monster
// (only scene data creates it).
#pragma once

#include "characters/monsters/ChrP2.h"

namespace td {

class RocketTower : public ChrP2 {
    COMPONENT(RocketTower)
};

}  // namespace td
