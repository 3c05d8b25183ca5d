// The gauss tower's fire cone, at once: every registered monster less than 30 degrees off the
// line to the aim point and closer than `attack_range` gets the burning effects and the plain
// damage. The flames stay on the tower's firing point.
#pragma once

#include "combat/BulletBase.h"

namespace td {

class FireShell : public BulletBase {
    COMPONENT(FireShell)
public:
    Ref<GameObject> particle;
    Ref<GameObject> shell_pos;  // the launching tower's firing point
    float attack_range = 0;

    void Remap(const Remapper& r) override;
    void Update() override;
    void Delete() override;

    // Whether `target` lies less than `distance` from `from` and less than `angle` degrees off
    // the direction `ahead`.
    static bool is_range(Vector3 from, Vector3 ahead, Vector3 target, float angle, float distance);
};

}  // namespace td
