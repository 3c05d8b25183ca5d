// The laygo: every 10 s of walking it stands for 2.5 s in its attack pose, calling; every hit of
// the pause is lost.
#pragma once

#include "characters/monsters/ChrP2.h"

namespace td {

class Laygo : public ChrP2 {
    COMPONENT(Laygo)
public:
    static constexpr float kCallSeconds = 2.5f;

    float call_cooling_full = 10;
    float call_cooling = 0;
    bool is_call = false;

    void Update() override;
    void SetAnimInteger(const std::string& name, int value) override;
    void SetAnimRun() override;
    void CallMonster() {}
};

}  // namespace td
