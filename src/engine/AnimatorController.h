// The shared description of an animated object: its clips, its states (each plays one clip),
// its parameters and the transitions between states. Templates share one controller through
// std::shared_ptr; each Animator keeps its own parameter values, state and time.
//
//   auto c = std::make_shared<AnimatorController>();
//   c->AddClip("Idle", 1.0f, true);
//   c->AddClip("Walk", 0.8f, true);
//   c->AddClip("Death", 1.2f, false);
//   c->AddState("Idle");                     // the first state is where playback begins
//   c->AddState("Walk");
//   c->AddState("Death");
//   c->MapInteger("anim_state", 1, "Idle");  // from any state when the int becomes 1
//   c->MapInteger("anim_state", 2, "Walk");
//   c->MapTrigger("death", "Death");         // consumes the trigger
//   c->AddExit("Attack", "Idle");            // when Attack's clip has played once
//
// Transitions are instant (no cross-fades). Or load the same from data with FromJson.
#pragma once

#include "engine/AnimationClip.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <vector>

namespace td {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Int;
    float default_float = 0;
    int default_int = 0;
    bool default_bool = false;
};

enum class AnimatorConditionMode { If, IfNot, Equals, NotEqual, Greater, Less };

// If/IfNot test a trigger or a bool; Equals/NotEqual/Greater/Less compare an int or float
// with `threshold` (an int parameter compares with the threshold truncated to an int).
struct AnimatorCondition {
    AnimatorParameterType type = AnimatorParameterType::Int;
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::Equals;
    float threshold = 0;

    static AnimatorCondition Trigger(std::string name);
    static AnimatorCondition Bool(std::string name, bool value);
    static AnimatorCondition Int(std::string name, AnimatorConditionMode mode, int value);
    static AnimatorCondition Float(std::string name, AnimatorConditionMode mode, float value);
};

struct AnimatorState {
    std::string name;
    std::string clip;  // name of a clip of the controller; none: a still state of length 0
    float speed = 1;   // multiplies the animator's speed in this state
};

struct AnimatorTransition {
    std::string from;  // empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;  // all must hold
    // Taken when the state's normalised time reaches exit_time (1: the clip has played once)
    // and the conditions hold. Ignored on transitions from any state.
    bool has_exit_time = false;
    float exit_time = 1;
    // A transition from any state may restart the state it leads to (false: it is skipped
    // while that state plays, so a parameter that stays set does not restart it every frame).
    bool can_transition_to_self = false;
};

class AnimatorController {
public:
    AnimationClip* AddClip(std::string name, float length, bool loop);
    // A state playing `clip` (default: the clip of the state's name).
    AnimatorState& AddState(std::string name, std::string clip = "", float speed = 1);
    void SetDefaultState(std::string name) { default_state_ = std::move(name); }
    // Declares a parameter and its starting value (setting an undeclared one also works).
    void AddParameter(AnimatorParameter parameter);
    AnimatorTransition& AddTransition(AnimatorTransition transition);

    // From any state to `state` when the int parameter equals `value`.
    AnimatorTransition& MapInteger(const std::string& parameter, int value, const std::string& state);
    // From any state to `state` when the bool parameter has `value`.
    AnimatorTransition& MapBool(const std::string& parameter, bool value, const std::string& state);
    // From any state (the one playing included: it restarts) to `state` on the trigger.
    AnimatorTransition& MapTrigger(const std::string& trigger, const std::string& state);
    // From `from` to `to` once `from`'s normalised time reaches exitTime.
    AnimatorTransition& AddExit(const std::string& from, const std::string& to, float exitTime = 1);

    const std::vector<std::shared_ptr<AnimationClip>>& clips() const { return clips_; }
    const std::vector<AnimatorState>& states() const { return states_; }
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
    // Index of the state playback begins in; -1 when there are no states.
    int DefaultStateIndex() const;
    int FindStateIndex(const std::string& name) const;
    AnimationClip* FindClip(const std::string& name) const;

    // The names above resolved to indices, for animators that step every frame: made on first
    // use and again whenever a state, clip or transition is added (so renaming one in place
    // once animators play it is not seen).
    struct Resolved {
        std::vector<int> state_of_name;            // per state: the first state of its name
        std::vector<const AnimationClip*> clip;    // per state: its clip, or null
        std::vector<int> from, to;                 // per transition: the state (first of its name); from -1: any, -2: none
        std::vector<std::vector<size_t>> leaving;  // per state: the transitions from it, in order
        size_t states = 0, clips = 0, transitions = 0;
        bool made = false;
    };
    const Resolved& resolved() const { return resolved_.made ? resolved_ : Resolve(); }

    // Reads a controller from data:
    //   {"clips": [{"name": "Walk", "length": 0.8, "loop": true,
    //               "events": [{"time": 0.4, "function": "Step", "int": 1}]}],
    //    "states": [{"name": "Walk", "clip": "Walk", "speed": 1}],   // default: one per clip
    //    "default": "Walk",
    //    "parameters": [{"name": "anim_state", "type": "int", "default": 2}],
    //    "map": [{"int": "anim_state", "value": 2, "state": "Walk"},
    //            {"bool": "open", "value": true, "state": "Open"},
    //            {"trigger": "death", "state": "Death"}],
    //    "transitions": [{"from": "Attack", "to": "Idle", "exit_time": 1,
    //                     "when": [{"int": "anim_state", "mode": "equals", "value": 1}]}]}
    // Null on a fault, with `error` naming the entry.
    static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& data, std::string* error = nullptr);

private:
    void Declare(const std::string& name, AnimatorParameterType type);
    const Resolved& Resolve() const;

    std::vector<std::shared_ptr<AnimationClip>> clips_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorTransition> transitions_;
    std::string default_state_;
    mutable Resolved resolved_;
};

using AnimatorControllerPtr = std::shared_ptr<AnimatorController>;

}  // namespace td
