// The monster the round scheduler sends: a walking monster with nothing added, its stats
// written by the monster generator.
#pragma once

#include "characters/monsters/ChrP2.h"

namespace td {

class AnimalBase : public ChrP2 {
    COMPONENT(AnimalBase)
};

}  // namespace td
