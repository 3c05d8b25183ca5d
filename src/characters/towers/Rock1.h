// An inert character: it never updates its stats and never acts (scenery that only scene
// data creates).
#pragma once

#include "characters/ChrBase.h"

namespace td {

class Rock1 : public ChrBase {
    COMPONENT(Rock1)
public:
    void Start() override {}
    void Update() override {}
};

}  // namespace td
