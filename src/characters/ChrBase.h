// The character base of every tower and monster on the board.
//
// It owns the stat block (base value, growth per level, level value and current value of hit
// points, regeneration, attack, attack interval, armour, range and speed), derives the level
// values in SetLevel, and once per frame (CountDamage) rewrites the current values from the level
// values, runs the held status effects, regenerates, and subtracts the damage gathered since the
// last update. It decides nothing about death: the subclasses read `hp`.
#pragma once

#include "core/AStarNode.h"
#include "combat/BuffBase.h"
#include "core/GameEnums.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Pool.h"
#include "engine/Time.h"

#include <memory>
#include <string>
#include <vector>

namespace td {

class Animator;
class AnimationClip;

class ChrBase : public Component {
    COMPONENT(ChrBase)
public:
    Group chr_group = Group::None;
    AnimState anim_state = AnimState::None;
    bool attack_flag = false;
    float per_second_rotate = 120;
    Ref<GameObject> chr_parent;
    MonsterType monster_type = MonsterType::Normal;
    Ref<Animator> animator;
    int level = 1;

    float base_hp = 0, hp_grow_up_ratio = 0, level_hp = 0, hp = 0;
    float base_recovery_ratio = 0, recovery_ratio_grow_up_ratio = 0, level_recovery_ratio = 0, recovery_ratio = 0;
    float recovery_ratio_sec = 1;
    float base_attack = 0, attack_grow_up_ratio = 0, level_attack = 0, attack = 0;
    float base_attack_interval = 0, attack_interval_grow_up_ratio = 0, level_attack_interval = 0, attack_interval = 0;
    float attack_interval_time = 0;
    float base_armor = 0, armor_grow_up_ratio = 0, level_armor = 0, armor = 0;
    float base_attack_range = 0, attack_range_grow_up_ratio = 0, level_attack_range = 0, attack_range = 0;
    float base_move_speed = 0, move_speed_grow_up_ratio = 0, level_move_speed = 0, move_speed = 0;

    PoolVector<std::unique_ptr<BuffBase>> buffs;
    float frame_damage = 0;
    PoolVector<AStarNode*> nav_path;

    ChrBase() = default;
    ChrBase(const ChrBase& other);
    void Remap(const Remapper& r) override;

    void Awake() override;
    void Start() override {}
    virtual void SetAnimTrigger(const std::string& name);
    virtual void ResetAnimTrigger(const std::string& name);
    virtual void SetAnimInteger(const std::string& name, int state);
    // The per-frame stat update (here, so that a subclass's own update takes it in whole).
    virtual void CountDamage() {
        attack = level_attack;
        attack_interval = level_attack_interval;
        armor = level_armor;
        attack_range = level_attack_range + 0.5f;
        move_speed = level_move_speed;
        recovery_ratio = level_recovery_ratio;

        const float dt = Time::deltaTime();
        if (!buffs.empty()) RunBuffs(dt);

        if (move_speed < 0) move_speed = 0;

        if (recovery_ratio != 0) {
            recovery_ratio_sec -= dt;
            if (recovery_ratio_sec <= 0) {
                hp += recovery_ratio;
                recovery_ratio_sec += 1;
            }
        }

        if (frame_damage != 0) {
            hp -= frame_damage;
            frame_damage = 0;
        }
    }
    // Takes a status effect under the uniqueness rule of unique effects.
    virtual void Damage(std::unique_ptr<BuffBase> buff);
    virtual void Delete();
    void Update() override { CountDamage(); }
    virtual void SetLevel(int level);
    virtual void LevelUp();

    // Armour-reduced damage, subtracted from hp at the next stat update.
    void Damage(float damage);
    // Hit points taken off at once, armour already reckoned by the caller (a piercing hit).
    void LoseHp(float amount);
    const AnimationClip* GetAnimationClip(const std::string& name) const;
    Transform* GetTransform() const { return transform(); }
    // Look rotation from source toward target, and the angle from `sourceRotation` to it.
    static Quaternion GetLookAtAngle(Vector3 source, const Quaternion& sourceRotation, Vector3 target, float& angle);

private:
    // The held effects' turn in the stat update; apart, so a frame without effects (most
    // towers and rocks) is a few stores.
    void RunBuffs(float dt);
};

}  // namespace td
