/*
 * Update counts call_cooling up and starts the call when it is full. While is_call is set, Update
 * returns before the stat update, so hits only gather in frame_damage, which the timer clears.
 */
#include "characters/monsters/Laygo.h"

#include "characters/monsters/AnimParameters.h"
#include "core/GameState.h"
#include "engine/Time.h"

namespace td {

void Laygo::Update() {
    if (is_copy || is_call) return;
    call_cooling += Time::deltaTime();
    if (call_cooling >= call_cooling_full && !is_stop && !is_death) {
        ChrP2::SetAnimAttack();
        is_call = true;
        StartCoroutine(GameState::Invoke_Method(
            [this] {
                ChrP2::SetAnimWalk();
                call_cooling = 0;
                frame_damage = 0;
                is_call = false;
            },
            kCallSeconds));
        return;
    }
    ChrP2::Update();
}

void Laygo::SetAnimInteger(const std::string& name, int value) { SetOneAnimParameter(animator.get(), name, value); }
// Recorded as Walk, so Update still moves the monster.
void Laygo::SetAnimRun() { SetAnimState(AnimState::Walk, "anim_state", 1); }

}  // namespace td
