// The frog: a generated monster's behaviour under another body.
#pragma once

#include "characters/monsters/AnimalBase.h"

namespace td {

class Forg : public AnimalBase {
    COMPONENT(Forg)
};

}  // namespace td
