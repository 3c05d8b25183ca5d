// The mutant: every 10 s of walking at the earliest (5 s after it appears for the first time) it
// picks up the nearest monster within 1.5 and throws it six nodes ahead along its own route (to
// the end cell when the route is shorter). Its state machine sits on its own object, whose
// "throw" clip calls ThrowObject (the release, at 0.7 s) and ThrowObjectFinish (1.0 s).
#pragma once

#include "characters/monsters/ChrP2.h"
#include "engine/Animator.h"

namespace td {

class Mutant : public ChrP2, public IAnimationEventReceiver {
    COMPONENT(Mutant)
public:
    static constexpr int kThrowAhead = 6;

    float throw_cooling_full = 10;
    float throw_cooling = 5;
    bool is_throw = false;
    Ref<GameObject> RightArm;
    Ref<GameObject> throw_obj;
    Vector3 target_pos{0};

    void Remap(const Remapper& r) override;
    void Start() override;
    void Update() override;
    void Death() override;
    Animator* GetAnimator() override;
    void SetAnimInteger(const std::string& name, int state) override;
    void SetAnimWalk() override;
    void SetAnimRun() override;
    void SetAnimDeath() override;
    virtual void SetAnimThrow();

    void ThrowObject();
    void ThrowObjectFinish();
    float GetMinMonster(GameObject*& obj) const;
    void OnAnimationEvent(const AnimationEvent& event) override;

private:
    void Throw(GameObject* monster);
};

}  // namespace td
