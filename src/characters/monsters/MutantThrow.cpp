/*
 * Carries a monster along an arc to target_pos. Start halts its own walking and measures the whole
 * flight once; each Update then aims anew, tilts by the share of that distance still left and
 * moves forward. Landing hands control back to the monster and destroys this component, not the
 * object.
 */
#include "characters/monsters/MutantThrow.h"

#include "characters/monsters/ChrP2.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"

#include <algorithm>

namespace td {

void MutantThrow::Remap(const Remapper& r) {
    r(monster);
    r(monster_script);
}

void MutantThrow::Start() {
    monster_script = monster ? monster->GetComponent<ChrP2>() : nullptr;
    if (monster_script) monster_script->Stop();
    distanceToTarget = Vec3::Distance(transform()->position(), target_pos);
}

void MutantThrow::Update() {
    Transform* t = transform();
    const float distance = Vec3::Distance(t->position(), target_pos);
    t->LookAt(target_pos);
    const float ratio = distanceToTarget > 0 ? std::min(1.0f, distance / distanceToTarget) : 0.0f;
    // LookAt has just reset the rotation, so the tilt does not add up over frames. Halfway the
    // ratio is 0.5 and the pitch -22.5 degrees; at the start -45 is held to -42.
    t->Rotate(Vector3(1, 0, 0), std::clamp(-45 * ratio, -42.0f, 42.0f), Space::Self);
    const float step = speed * Time::deltaTime();
    t->Translate(Vec3::forward * std::min(step, distance), Space::Self);
    if (step < Vec3::Distance(t->position(), target_pos)) return;
    t->SetPosition(target_pos);
    t->SetRotation(Quat::Identity());
    if (monster_script) {
        monster_script->Resume();
        monster_script->UpdateNavPathForce();
    }
    World::Current().Destroy(this);
}

}  // namespace td
