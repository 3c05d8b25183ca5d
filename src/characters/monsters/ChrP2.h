// The walking monster.
//
// A monster finds its cell on the board, follows an A* route from there to the end cell, moves
// every frame along its model's heading and steers every 0.5 s of game time toward the next node
// of its route, turning the model smoothly. It re-plans when a placement walls its route ahead,
// is charged to the player at the end cell, can be stopped and resumed, and on death leaves the
// registry at once, sinks after `death_delay` and is removed after twice that.
#pragma once

#include "characters/ChrBase.h"

#include <optional>

namespace td {

class HPBar;

class ChrP2 : public ChrBase {
    COMPONENT(ChrP2)
public:
    float death_delay = 2;
    Ref<HPBar> hPBar;
    bool is_show_hp_bar = false;
    bool is_copy = false;
    int nav_index = 0;
    Quaternion lookat_rotation{0, 0, 0, 0};
    float lerp_speed = 0;
    float lerp_tm = 0;
    bool finish_lookat = true;
    bool is_death = false;
    float last_angle = 0;
    bool is_stop = false;
    Ref<GameObject> attack_target;
    bool find_attack_target = false;
    AStarNode* current_node = nullptr;
    float nav_cooling_full = 0.5f;
    float nav_cooling = 0;

    void Remap(const Remapper& r) override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    virtual Animator* GetAnimator();
    virtual void Death();
    virtual void TriggerAttack();
    virtual void SetAnimIdle();
    virtual void SetAnimWalk();
    virtual void SetAnimRun();
    virtual void SetAnimAttack();
    virtual void SetAnimDeath();

    // Re-plans only when a node of the route ahead has become a wall (or there is no route).
    void UpdateNavPath();
    void UpdateNavPathForce();
    // Cells a route has room for before it needs a larger block (a route from an entrance of
    // the level-9 board is 59).
    static constexpr size_t kRouteRoom = 64;
    void Stop();
    void Resume();

    // The board cell under the monster's local position, or null off the board.
    AStarNode* CurrentCell() const;

protected:
    // A transform's world rotation, read and written given its parent's world rotation, which
    // is worked out once: the arithmetic of Transform::rotation and SetRotation, to the bit,
    // without walking up the parents at every call. Only while the parents hold still (a
    // monster's step turns its model, never what the model hangs from).
    class Turning {
    public:
        explicit Turning(Transform* t);
        Quaternion World() const { return parented_ ? above_ * t_->localRotation() : t_->localRotation(); }
        void SetWorld(const Quaternion& w) const;

    private:
        Transform* t_;
        bool parented_;
        Quaternion above_;
    };

    // The model's, none without a model.
    std::optional<Turning> ModelTurning() const;

    void LookAt();
    void NavTarget();
    // The same, sharing one reading of the model's parent (null without a model).
    void LookAt(const Turning* model);
    void NavTarget(const Turning* model);
    void SetAnimState(AnimState state, int value);
    // The body's removal after death: it sinks by `depth` after `death_delay`, and is gone after
    // twice that.
    void Sink(float depth);
    // The same on another integer parameter (the special kinds' own setters use "anim_state").
    void SetAnimState(AnimState state, const char* parameter, int value);
};

}  // namespace td
