// The fish: walks like a generated monster; on death it goes over to the death parent, sinks
// deeper than the others and rolls onto its side.
#pragma once

#include "characters/monsters/AnimalBase.h"

namespace td {

class Fish : public AnimalBase {
    COMPONENT(Fish)
public:
    void Death() override;
};

}  // namespace td
