#include "characters/towers/MineTower.h"

#include "board/Player.h"
#include "characters/monsters/ChrP2.h"
#include "combat/ImpactFx.h"
#include "core/GameState.h"
#include "core/RunStats.h"

#include <algorithm>

namespace td {

void MineTower::Remap(const Remapper& r) {
    FiringTower::Remap(r);
    r(particle);
}

void MineTower::SetAnimAttack() {
    SetAnimTrigger("attack");
    StartCoroutine(GameState::Invoke_Method(
        [this] {
            PlaySound(SoundDef::Bomb1);
            LaunchBullet();
        },
        0.7f));
}

void MineTower::LaunchBullet() {
    // The clock may start a second attack before the first goes off; a mine goes off once.
    if (exploded_) return;
    exploded_ = true;
    const Vector3 at = transform()->position();
    ImpactFx::Spawn(particle.get(), at);
    Delete();
    // A mine the player removed meanwhile is out of the list and already counted off.
    if (Player* player = Player::Instance.get()) {
        auto& towers = player->GetChrP1s();
        if (std::find(towers.begin(), towers.end(), this) != towers.end()) player->DeleteItemP1(this);
    }
    const float reach = attack_range + 1.0f;
    RunStats::Credit credit(static_cast<ChrP1*>(this));
    for (ChrP2* m : ImpactFx::Monsters())
        if (Vec3::Distance(m->transform()->position(), at) <= reach) m->Damage(attack);
}

}  // namespace td
