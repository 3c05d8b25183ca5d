// Flies a monster a mutant has thrown: an arc toward the landing point, pitched up most at the
// start and levelling as it nears; on landing the monster stands upright, walks on and plans its
// route from the landing cell. Damage it took in the air is lost.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace td {

class ChrP2;

class MutantThrow : public Component {
    COMPONENT(MutantThrow)
public:
    float speed = 3;
    Vector3 target_pos{0};
    Ref<GameObject> monster;
    Ref<ChrP2> monster_script;
    float distanceToTarget = 0;

    void Remap(const Remapper& r) override;
    void Start() override;
    void Update() override;
};

}  // namespace td
