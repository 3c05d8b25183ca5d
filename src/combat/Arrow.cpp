/*
 * Refreshes the aim point from the monster's current position before each step, so the inherited
 * straight flight becomes a chase.
 */
#include "combat/Arrow.h"

#include "characters/monsters/ChrP2.h"
#include "engine/GameObject.h"

namespace td {

void Arrow::Update() {
    if (Ended()) return;
    if (!target.Valid()) {
        DestroySelf();
        return;
    }
    target_pos = target->transform()->position();
    Beeline();
}

void Arrow::Delete() {
    if (target.Valid()) HitTarget(target.get());
    DestroySelf();
}

}  // namespace td
