/*
 * Walks like ChrP2 until throw_cooling is full and another monster is near; Throw then stops that
 * monster and puts it in the hand. Two events on the "throw" clip do the rest: ThrowObject passes
 * the body to a MutantThrow, and ThrowObjectFinish goes back to walking. In between, is_throw
 * holds up movement and the stat update, so hits wait in frame_damage.
 */
#include "characters/monsters/Mutant.h"

#include "board/Player.h"
#include "characters/monsters/AnimParameters.h"
#include "characters/monsters/MutantThrow.h"
#include "characters/monsters/NearestMonster.h"
#include "core/GameState.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

namespace td {

void Mutant::Remap(const Remapper& r) {
    ChrP2::Remap(r);
    r(RightArm);
    r(throw_obj);
}

Animator* Mutant::GetAnimator() { return GetComponent<Animator>(); }

void Mutant::Start() {
    ChrP2::Start();
    if (is_copy || !animator) return;
    if (const AnimationClip* clip = GetAnimationClip("throw")) {
        // The release at 0.7 comes before the finish at 1.0, so the hand is empty when walking
        // resumes.
        animator->AddEvent(clip, AnimationEvent(0.7f, "ThrowObject"));
        animator->AddEvent(clip, AnimationEvent(1.0f, "ThrowObjectFinish"));
    }
}

void Mutant::OnAnimationEvent(const AnimationEvent& event) {
    if (event.function_name == "ThrowObject")
        ThrowObject();
    else if (event.function_name == "ThrowObjectFinish")
        ThrowObjectFinish();
}

float Mutant::GetMinMonster(GameObject*& obj) const {
    // One already in the air belongs to its throw.
    return FindNearestMonster(*this, obj, [](const ChrP2& m) { return m.GetComponent<MutantThrow>() != nullptr; });
}

void Mutant::Update() {
    if (is_copy || is_throw) return;
    throw_cooling += Time::deltaTime();
    GameObject* monster = nullptr;
    // The search runs only once the cooling is full, and monster must be tested after the call
    // that fills it.
    if (throw_cooling >= throw_cooling_full && !is_stop && !is_death && GetMinMonster(monster) < kNeighbourReach && monster) {
        Throw(monster);
        return;
    }
    ChrP2::Update();
}

void Mutant::Throw(GameObject* monster) {
    Player* player = Player::Instance.get();
    // Aims kThrowAhead nodes further along this mutant's own route, or at the end cell when the
    // route is shorter.
    const size_t ahead = static_cast<size_t>(nav_index + kThrowAhead);
    const AStarNode* n = ahead < nav_path.size() ? nav_path[ahead] : GameState::Instance->grid_end;
    // Tested before anything changes, so giving up here leaves both monsters as they were.
    if (!n || !player->monster_p2_parent) return;
    const Vector3 p = player->monster_p2_parent->transform()->position();
    // With the parent at x 2 and z 3, node (4, 5) gives (6, 0, 8).
    target_pos = Vector3(p.x + static_cast<float>(n->x), 0, p.z + static_cast<float>(n->y));
    if (chr_parent) chr_parent->transform()->LookAt(target_pos);
    ChrP2* carried = monster->GetComponent<ChrP2>();
    // Stopped first, so it does not walk while it hangs in the hand.
    if (carried) carried->Stop();
    SetAnimThrow();
    is_throw = true;
    Transform* hand = RightArm ? RightArm->transform() : transform();
    monster->transform()->SetParent(hand, true);  // keeps its size in a big mutant's hand
    monster->transform()->SetLocalPosition(Vec3::zero);
    throw_obj = monster;
}

void Mutant::ThrowObject() {
    Player* player = Player::Instance.get();
    if (!throw_obj || !player->monster_p2_parent) return;
    throw_obj->transform()->SetParent(player->monster_p2_parent->transform(), true);
    auto* flight = throw_obj->AddComponent<MutantThrow>();
    flight->speed = 3;
    flight->target_pos = target_pos;
    flight->monster = throw_obj;
    // Cleared so that neither a later event nor Death throws the same body twice.
    throw_obj = nullptr;
}

void Mutant::ThrowObjectFinish() {
    SetAnimWalk();
    // The wait counts from the end of a throw, as Update adds nothing during one.
    throw_cooling = 0;
    is_throw = false;
}

void Mutant::Death() {
    // A mutant eaten with a monster in its hand lets it fly rather than take it to the grave.
    if (throw_obj && RightArm && throw_obj->transform()->parent() == RightArm->transform()) ThrowObject();
    ChrP2::Death();
}

void Mutant::SetAnimInteger(const std::string& name, int state) { SetOneAnimParameter(animator.get(), name, state); }
void Mutant::SetAnimWalk() { SetAnimState(AnimState::Walk, "anim_state", 1); }
// Same state and value as walking, so changing between the two writes nothing.
void Mutant::SetAnimRun() { SetAnimState(AnimState::Walk, "anim_state", 1); }
void Mutant::SetAnimDeath() { SetAnimState(AnimState::Death, "anim_state", 3); }
void Mutant::SetAnimThrow() { SetAnimState(AnimState::Throw, "anim_state", 4); }

}  // namespace td
