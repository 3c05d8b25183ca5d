// The plasma beam, at once: a rectangle 0.9 wide that starts at the shell and reaches
// `attack_range` along the shell's heading (the launching gun's). Every registered monster whose
// ground point lies inside (edges included) takes the damage, falling off by one part in
// `attack_range` per unit beyond 2 units from the shell.
#pragma once

#include "combat/BulletBase.h"

namespace td {

class PlasmaShell : public BulletBase {
    COMPONENT(PlasmaShell)
public:
    Ref<GameObject> particle;
    Vector2 p1{0}, p2{0}, p3{0}, p4{0};  // corners on the ground: world x and z
    float attack_range = 0;               // the beam's length

    void Remap(const Remapper& r) override;
    void Start() override;
    void Update() override {}
    void Delete() override;
    virtual void Damage();

    void CountRect();
    bool IsPointInMatrix(Vector2 p) const;
    static float GetCross(Vector2 a, Vector2 b, Vector2 p);
};

}  // namespace td
