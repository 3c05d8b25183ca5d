/*
 * Carries a shot's effects and damage from launch to impact. Start fixes the aim point or ends the
 * projectile through the virtual Delete. On impact, HitTarget clones the effects onto the
 * character before dealing the plain damage, with both credited to the same tower.
 */
#include "combat/BulletBase.h"

#include "characters/monsters/ChrP2.h"
#include "characters/towers/ChrP1.h"
#include "core/RunStats.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace td {

BulletBase::BulletBase(const BulletBase& o)
    : Component(o), source(o.source), fired_by(o.fired_by), target(o.target), target_pos(o.target_pos), speed(o.speed), damage(o.damage),
      aimed(o.aimed) {
    // The list owns its effects through unique_ptr, so a copied shell needs clones of its own.
    for (const auto& b : o.buffs) buffs.push_back(b->Clone());
}

void BulletBase::Remap(const Remapper& r) {
    r(source);
    r(fired_by);
    r(target);
}

void BulletBase::Start() {
    if (!target.Valid()) {
        // Virtual, so a derived impact can run here while `aimed` is still false.
        Delete();
        return;
    }
    target_pos = target->transform()->position();
    aimed = true;
}

void BulletBase::Delete() { DestroySelf(); }

ChrP1* BulletBase::Credited() const { return source ? source.get() : fired_by.get(); }

void BulletBase::GiveBuffs(ChrBase* c) const {
    for (const auto& b : buffs) c->Damage(b->Clone());
}

void BulletBase::HitTarget(ChrBase* c) const {
    if (!c || c->IsDestroying() || c->gameObject()->IsDestroying()) return;
    RunStats::Credit credit(Credited());
    GiveBuffs(c);
    c->Damage(damage);
}

bool BulletBase::Ended() const { return gameObject()->IsDestroying(); }

void BulletBase::DestroySelf() {
    if (!Ended()) World::Current().Destroy(gameObject());
}

}  // namespace td
