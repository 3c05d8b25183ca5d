/*
 * Adds a one-way change of state to the base walk: 1 to 2 at half health, then 2 to 3 when the
 * delayed callback runs. While it roars the base step is skipped.
 */
#include "characters/monsters/Parasite1.h"

#include "characters/monsters/AnimParameters.h"
#include "core/GameState.h"

namespace td {

void Parasite1::Update() {
    if (is_copy) return;
    if (state == 2) {
        // Hits gathered since the last frame are thrown away here, so none are left over when the
        // base step resumes.
        frame_damage = 0;
        return;
    }
    ChrP2::Update();
    // Tested after the base step, so a monster already marked dead does not roar. With level_hp
    // 200 the roar starts at 100.
    if (state == 1 && !is_death && hp <= 0.5f * level_hp) {
        state = 2;
        SetAnimRoar();
        StartCoroutine(GameState::Invoke_Method(
            [this] {
                state = 3;
                level_move_speed = kRageSpeed * level_move_speed;
                move_speed = level_move_speed;
                SetAnimRun();
            },
            kRoarSeconds));
    }
}

void Parasite1::SetAnimInteger(const std::string& name, int value) { SetOneAnimParameter(animator.get(), name, value); }
void Parasite1::SetAnimWalk() { SetAnimState(AnimState::Walk, "anim_state", 1); }
void Parasite1::SetAnimRun() { SetAnimState(AnimState::Runing, "anim_state", 3); }
void Parasite1::SetAnimRoar() { SetAnimState(AnimState::Roar, "anim_state", 2); }

}  // namespace td
