/*
 * Puts a timed meal on top of the base walk. Update gathers attack_cooling and, once it is due and
 * prey is near, calls Eat in place of the base step. Eat raises is_attack, which holds Update back
 * until its delayed callback heals, clears the body and restarts the count.
 */
#include "characters/monsters/Vampire.h"

#include "characters/monsters/AnimParameters.h"
#include "characters/monsters/NearestMonster.h"
#include "core/GameState.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"

#include <algorithm>

namespace td {

void Vampire::Remap(const Remapper& r) {
    ChrP2::Remap(r);
    r(dead_body_pos);
    r(dead_body);
}

float Vampire::GetMinMonster(GameObject*& obj) const { return FindNearestMonster(*this, obj); }

void Vampire::Update() {
    if (is_copy || is_attack) return;
    attack_cooling += Time::deltaTime();
    GameObject* prey = nullptr;
    // The count keeps growing while no prey is near, so an overdue vampire eats in the first frame
    // that offers some. The search comes after the cheap tests and so runs only when a meal is
    // possible.
    if (attack_cooling >= attack_cooling_full && !is_stop && !is_death && GetMinMonster(prey) < kNeighbourReach && prey) {
        Eat(prey);
        return;
    }
    ChrP2::Update();
}

void Vampire::Eat(GameObject* prey) {
    if (ChrP2* victim = prey->GetComponent<ChrP2>()) victim->Death();
    SetAnimAttack();
    is_attack = true;
    Ref<GameObject> body;
    if (dead_body && dead_body_pos)
        body = World::Current().Instantiate(dead_body.get(), dead_body_pos->transform(), Vector3(0, -0.05f, 0));
    StartCoroutine(GameState::Invoke_Method(
        [this, body] {
            // With level_hp 200 and hp 160, the gain of 60 would give 220 and is cut to 200.
            hp = std::min(hp + kHealRatio * level_hp, level_hp);
            if (body) World::Current().Destroy(body.get());
            SetAnimWalk();
            attack_cooling = 0;
            is_attack = false;
        },
        kEatSeconds));
}

void Vampire::SetAnimInteger(const std::string& name, int state) { SetOneAnimParameter(animator.get(), name, state); }

void Vampire::SetAnimWalk() { SetAnimState(AnimState::Runing, "anim_state", 2); }

}  // namespace td
