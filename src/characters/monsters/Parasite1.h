// The parasite: when its health first falls to half, it stops and roars for 2.2 s, taking no
// damage at all, then runs at three times its speed for the rest of its life. One killed
// outright never starts the roar.
#pragma once

#include "characters/monsters/ChrP2.h"

namespace td {

class Parasite1 : public ChrP2 {
    COMPONENT(Parasite1)
public:
    static constexpr float kRoarSeconds = 2.2f;
    static constexpr float kRageSpeed = 3;

    int state = 1;  // 1 normal, 2 roaring, 3 enraged

    void Update() override;
    void SetAnimInteger(const std::string& name, int value) override;
    void SetAnimWalk() override;
    void SetAnimRun() override;
    virtual void SetAnimRoar();
};

}  // namespace td
