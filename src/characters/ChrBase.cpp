/*
 * Keeps the stat block, the held effects and the loss of hit points for a character. SetLevel
 * derives the level values; CountDamage copies them into the current ones at each update and then
 * calls RunBuffs, so what an effect does to attack, armor or move_speed lasts until the next
 * update and has to be done again there. Damage(float) gathers hits in frame_damage for the next
 * CountDamage to subtract, while LoseHp lowers hp at once.
 */
#include "characters/ChrBase.h"

#include "characters/towers/ChrP1.h"
#include "core/GameState.h"
#include "core/RunStats.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"

#include <algorithm>

namespace td {

// The field list is written by hand because buffs cannot be copied as it stands. A field added to
// the class must be added here too, or a copy gets its default value.
ChrBase::ChrBase(const ChrBase& o)
    : Component(o),
      chr_group(o.chr_group), anim_state(o.anim_state), attack_flag(o.attack_flag),
      per_second_rotate(o.per_second_rotate), chr_parent(o.chr_parent), monster_type(o.monster_type),
      animator(o.animator), level(o.level),
      base_hp(o.base_hp), hp_grow_up_ratio(o.hp_grow_up_ratio), level_hp(o.level_hp), hp(o.hp),
      base_recovery_ratio(o.base_recovery_ratio), recovery_ratio_grow_up_ratio(o.recovery_ratio_grow_up_ratio),
      level_recovery_ratio(o.level_recovery_ratio), recovery_ratio(o.recovery_ratio),
      recovery_ratio_sec(o.recovery_ratio_sec),
      base_attack(o.base_attack), attack_grow_up_ratio(o.attack_grow_up_ratio), level_attack(o.level_attack),
      attack(o.attack),
      base_attack_interval(o.base_attack_interval), attack_interval_grow_up_ratio(o.attack_interval_grow_up_ratio),
      level_attack_interval(o.level_attack_interval), attack_interval(o.attack_interval),
      attack_interval_time(o.attack_interval_time),
      base_armor(o.base_armor), armor_grow_up_ratio(o.armor_grow_up_ratio), level_armor(o.level_armor),
      armor(o.armor),
      base_attack_range(o.base_attack_range), attack_range_grow_up_ratio(o.attack_range_grow_up_ratio),
      level_attack_range(o.level_attack_range), attack_range(o.attack_range),
      base_move_speed(o.base_move_speed), move_speed_grow_up_ratio(o.move_speed_grow_up_ratio),
      level_move_speed(o.level_move_speed), move_speed(o.move_speed),
      frame_damage(o.frame_damage), nav_path(o.nav_path) {
    // The effects are held by unique_ptr, so the copy gets a clone of each, in the same order.
    buffs.reserve(o.buffs.size());
    for (const auto& b : o.buffs) buffs.push_back(b->Clone());
}

void ChrBase::Remap(const Remapper& r) {
    r(chr_parent);
    r(animator);
}

// chr_parent stays null when there is no child named "model", so its users test it first.
void ChrBase::Awake() {
    Transform* model = transform()->Find("model");
    chr_parent = model ? model->gameObject() : nullptr;
}

void ChrBase::SetAnimTrigger(const std::string& name) {
    if (animator) animator->SetTrigger(name);
}

void ChrBase::ResetAnimTrigger(const std::string& name) {
    if (animator) animator->ResetTrigger(name);
}

void ChrBase::SetAnimInteger(const std::string& name, int state) {
    if (animator) animator->SetInteger(name, state);
}

void ChrBase::RunBuffs(float dt) {
    // An effect may hand this character new effects while it runs; walk by index and only
    // over the effects held when the walk began.
    PoolVector<BuffBase*> expired;
    // Expired effects are erased only after the walk, so no index shifts under it. This code reads
    // an effect's time but does not count it down.
    const size_t held = buffs.size();
    for (size_t i = 0; i < held && i < buffs.size(); ++i) {
        BuffBase* b = buffs[i].get();
        if (b->time > 0) {
            // The credit object lives to the end of this branch and so spans the whole Update
            // call.
            RunStats::Credit credit(b->source.get());
            b->Update(this, dt);
        } else {
            b->Destroy(this);
            expired.push_back(b);
        }
    }
    for (BuffBase* b : expired) {
        // Looked up by address, since positions may have moved during the walk. One that has
        // already left the list is not found and is skipped.
        auto it = std::find_if(buffs.begin(), buffs.end(), [b](const auto& p) { return p.get() == b; });
        if (it != buffs.end()) buffs.erase(it);
    }
}

void ChrBase::Damage(std::unique_ptr<BuffBase> buff) {
    if (!buff) return;
    // Effects that are not unique stack without limit, even with the same type and level.
    if (!buff->is_only) {
        buffs.push_back(std::move(buff));
        return;
    }
    const bool held_any = !buffs.empty();
    for (auto it = buffs.begin(); it != buffs.end(); ++it) {
        // An equal level replaces too: a new level 2 takes the place of a held 1 or 2, but not of
        // a 3. The erase invalidates the iterator, hence the return straight after.
        if ((*it)->buffType == buff->buffType && buff->buffLevel >= (*it)->buffLevel) {
            buffs.erase(it);
            buffs.push_back(std::move(buff));
            return;
        }
    }
    if (!held_any) buffs.push_back(std::move(buff));
}

void ChrBase::Delete() {
    // The test keeps a character already being destroyed from being handed over a second time.
    if (gameObject() && !gameObject()->IsDestroying()) World::Current().Destroy(gameObject());
}

void ChrBase::SetLevel(int L) {
    level = L;
    // Growth counts from level 1, which has the plain base values. With base_hp 100 and growth 10,
    // level 3 gives 120 for a normal monster, 130 for an elite (1.5 times the growth) and 200 for
    // a boss (5 times).
    const float a = static_cast<float>(L - 1);
    float m = 1.0f;
    if (monster_type == MonsterType::Elites) m = 1.5f;
    if (monster_type == MonsterType::Boss) m = 5.0f;
    level_hp = base_hp + a * (hp_grow_up_ratio * m);
    // Setting a level also refills hp, so LevelUp heals fully.
    hp = level_hp;
    level_recovery_ratio = base_recovery_ratio + a * (m * recovery_ratio_grow_up_ratio);
    level_attack = base_attack + a * attack_grow_up_ratio;
    // A boss's armour grows at the plain rate, while an elite's still grows 1.5 times as fast.
    const float g = monster_type == MonsterType::Boss ? armor_grow_up_ratio : m * armor_grow_up_ratio;
    level_armor = base_armor + a * g;
    // The interval shrinks with level: base 2 and growth 0.1 give 1.5 at level 6.
    level_attack_interval = base_attack_interval - a * attack_interval_grow_up_ratio;
    level_attack_range = base_attack_range + a * attack_range_grow_up_ratio;
    level_move_speed = base_move_speed + a * move_speed_grow_up_ratio;
}

void ChrBase::LevelUp() { SetLevel(level + 1); }

void ChrBase::Damage(float damage) {
    // Uses the armour left by the last stat update, with whatever the effects did to it.
    const float taken = GameState::CountDamage(damage, armor);
    // The figures count what a hit took off, not what it would have taken past the last point.
    const float left = std::max(hp - frame_damage, 0.0f);
    // Must come after left is read. With hp 10 and 7 already gathered, a hit of 5 is noted as 3,
    // yet frame_damage becomes 12 and hp will end at -2.
    frame_damage += taken;
    if (RunStats* stats = RunStats::Instance.get()) stats->NoteDamage(this, std::min(taken, left));
}

void ChrBase::LoseHp(float amount) {
    // Counted like any other hit: what it took off, never past the last point.
    const float left = std::max(hp - frame_damage, 0.0f);
    // Hits still waiting in frame_damage count as gone: with hp 10, 4 waiting and an amount of 8,
    // hp drops to 2 but only 6 is noted.
    hp -= amount;
    if (RunStats* stats = RunStats::Instance.get()) stats->NoteDamage(this, std::clamp(amount, 0.0f, left));
}

const AnimationClip* ChrBase::GetAnimationClip(const std::string& name) const {
    if (!animator) return nullptr;
    // The first clip with the name wins, and empty entries are passed over.
    for (const AnimationClip* clip : animator->GetClips())
        if (clip && clip->name == name) return clip;
    return nullptr;
}

Quaternion ChrBase::GetLookAtAngle(Vector3 source, const Quaternion& sourceRotation, Vector3 target, float& angle) {
    Quaternion look = Quat::LookRotation(target - source);
    angle = Quat::Angle(sourceRotation, look);
    return look;
}

}  // namespace td
