// The projectile base: what a tower hands over when it fires.
//
// A tower copies its shell template under the board's projectile parent, places it at its
// firing point and sets `target`, `damage`, `speed` and the effect prototypes in `buffs`. On its
// first frame the projectile records where its target stands (`target_pos`), or ends at once
// when the target is already gone. The kinds derived from it fly (straight, in an arc, guided)
// or act at once, and Delete is their impact: whatever they do on arrival, ending with the
// destruction of the projectile.
//
//   auto* bolt = SpawnShell<BulletBase>();
//   bolt->target = attack_target;
//   bolt->buffs.push_back(std::move(piercing));
#pragma once

#include "combat/BuffBase.h"
#include "engine/Component.h"
#include "engine/Math.h"

#include <memory>
#include <vector>

namespace td {

class ChrBase;
class ChrP1;
class ChrP2;

class BulletBase : public Component {
    COMPONENT(BulletBase)
public:
    PoolVector<std::unique_ptr<BuffBase>> buffs;  // prototypes: every monster hit gets a clone
    Ref<ChrP1> source;
    Ref<ChrP1> fired_by;  // the tower that launched it, for the run's figures only (rules read source)
    Ref<ChrP2> target;
    Vector3 target_pos{0};
    float speed = 0;
    float damage = 0;

    BulletBase() = default;
    BulletBase(const BulletBase& other);
    void Remap(const Remapper& r) override;

    void Start() override;
    void Update() override {}
    // The hit; in the base, only the end of the projectile.
    virtual void Delete();
    // The tower the run's figures credit with this shell's hits.
    ChrP1* Credited() const;

protected:
    // A clone of every effect prototype, in order, then the plain damage; nothing for a
    // character that is already gone.
    void HitTarget(ChrBase* c) const;
    // Hands every effect prototype, cloned, to `c`.
    void GiveBuffs(ChrBase* c) const;
    // The projectile has ended this frame (it goes at the end of the frame).
    bool Ended() const;
    void DestroySelf();
    // True once `target_pos` holds where a real target stood: area impacts need an aim point.
    bool aimed = false;
};

}  // namespace td
