// Stand-in monsters for hand-made scenes: they keep their stat block up to date every frame and
// do nothing else (they neither walk nor attack by themselves). Demon1 is one of them.
#pragma once

#include "characters/ChrBase.h"

namespace td {

class MeleeMonster : public ChrBase {
    COMPONENT(MeleeMonster)
public:
    void Start() override {}
    void Update() override { CountDamage(); }
};

class Demon1 : public MeleeMonster {
    COMPONENT(Demon1)
};

}  // namespace td
