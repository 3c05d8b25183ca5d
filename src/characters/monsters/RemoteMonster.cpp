/*
 * Connects the attack animation to the attack flag and builds projectiles on request. Start hangs
 * a timed event on the "attack" clip, and OnAnimationEvent turns that event into BeginAttack.
 * GetBullet is separate: it neither reads nor clears the flag.
 */
#include "characters/monsters/RemoteMonster.h"

#include "board/Player.h"
#include "combat/BulletBase.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace td {

void RemoteMonster::Remap(const Remapper& r) {
    ChrBase::Remap(r);
    r(bullet);
    r(send_bullet_transform);
}

void BigEye::Remap(const Remapper& r) {
    RemoteMonster::Remap(r);
    r(weapon);
}

void RemoteMonster::Start() {
    if (!animator) animator = GetComponentInChildren<Animator>();
    // The event name must match the text compared in OnAnimationEvent; an event with another name
    // is ignored there.
    if (const AnimationClip* clip = GetAnimationClip("attack")) animator->AddEvent(clip, AnimationEvent(0.5f, "BeginAttack"));
}

void RemoteMonster::OnAnimationEvent(const AnimationEvent& event) {
    if (event.function_name == "BeginAttack") BeginAttack();
}

BulletBase* RemoteMonster::GetBullet() {
    Player* player = Player::Instance.get();
    if (!bullet || !player || !player->bullet_parent) return nullptr;
    const Vector3 at = send_bullet_transform ? send_bullet_transform->transform()->position() : transform()->position();
    GameObject* shot = World::Current().Instantiate(bullet.get(), player->bullet_parent->transform());
    // Placed after creation in world coordinates, so the offset of the bullet parent does not
    // matter.
    shot->transform()->SetPosition(at);
    return shot->GetComponent<BulletBase>();
}

}  // namespace td
