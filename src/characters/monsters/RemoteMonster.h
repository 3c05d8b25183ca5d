// Monsters of hand-made scenes that shoot: the 0.5 s event of their "attack" clip raises
// `attack_flag`, and GetBullet makes a projectile at the muzzle. Nothing in the game fires it;
// like the melee kind they only keep their stats up to date. BigEye and nvfashi are two of them.
#pragma once

#include "characters/ChrBase.h"
#include "engine/Animator.h"

namespace td {

class BulletBase;

class RemoteMonster : public ChrBase, public IAnimationEventReceiver {
    COMPONENT(RemoteMonster)
public:
    Ref<GameObject> bullet;
    Ref<GameObject> send_bullet_transform;

    void Remap(const Remapper& r) override;
    void Start() override;
    void Update() override { CountDamage(); }
    void BeginAttack() { attack_flag = true; }
    // The projectile made from `bullet` under the bullet parent at the muzzle, or null.
    BulletBase* GetBullet();
    void OnAnimationEvent(const AnimationEvent& event) override;
};

class BigEye : public RemoteMonster {
    COMPONENT(BigEye)
public:
    Ref<GameObject> weapon;
    void Remap(const Remapper& r) override;
};

class nvfashi : public RemoteMonster {
    COMPONENT(nvfashi)
};

}  // namespace td
