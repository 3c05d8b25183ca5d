// The animation state machine of one object: parameter values, the playing state and its
// time, over a shared AnimatorController.
//
//   auto* anim = model->AddComponent<Animator>(controller);
//   anim->SetInteger("animation", 18);      // a transition picks the state the data maps 18 to
//   anim->SetTrigger("attack");             // consumed by the transition it starts
//   anim->speed = 0;                        // holds the pose; events wait too
//   anim->Play("run", 3.0f);                // jump to a state at a normalised time
//
// Each frame (in LateUpdate, after every Update and timed routine has set its parameters)
// the animator takes at most one parameter transition, then advances the state by
// Time::deltaTime() × speed × the state's speed, following exit-time transitions as it
// passes them. Every event whose time playback passes fires once per pass: several in one
// long frame, again on every loop. Events go to the components of the same object that
// implement IAnimationEventReceiver and to the listeners added with AddEventListener.
// The renderer poses the model from currentClip() and clipTime().
#pragma once

#include "engine/AnimatorController.h"
#include "engine/Component.h"

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace td {

// A component that hears the animation events of an Animator on its object, by function name.
class IAnimationEventReceiver {
public:
    virtual ~IAnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const AnimationEvent& event) = 0;
};

class Animator : public Component {
    COMPONENT(Animator)
public:
    float speed = 1;  // playback rate; 0 stops time and events (transitions still follow parameters)

    Animator() = default;
    explicit Animator(AnimatorControllerPtr controller) { SetController(std::move(controller)); }

    // Parameters back to their declared values, playback to the default state at time 0.
    void SetController(AnimatorControllerPtr controller);
    const AnimatorControllerPtr& controller() const { return controller_; }

    void SetTrigger(const std::string& name) { triggers_.insert(name); settled_ = false; }
    void ResetTrigger(const std::string& name) { triggers_.erase(name); settled_ = false; }
    bool GetTrigger(const std::string& name) const { return triggers_.count(name) != 0; }
    void SetInteger(const std::string& name, int value) { ints_[name] = value; settled_ = false; }
    int GetInteger(const std::string& name) const;
    void SetBool(const std::string& name, bool value) { bools_[name] = value; settled_ = false; }
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value) { floats_[name] = value; settled_ = false; }
    float GetFloat(const std::string& name) const;

    // Switches to a state at `normalizedTime` (clip lengths; events in between do not fire).
    // Without a time, a state that is already playing plays on and another starts at 0.
    // False when the controller has no such state.
    bool Play(const std::string& state, std::optional<float> normalizedTime = std::nullopt);
    bool HasState(const std::string& state) const;

    // Empty when there is no controller or it has no states.
    const std::string& currentStateName() const;
    bool IsInState(const std::string& state) const { return !currentStateName().empty() && currentStateName() == state; }
    // Null for a state without a clip.
    const AnimationClip* currentClip() const;
    // Seconds of state time since the state began (in clip seconds).
    float stateTime() const { return static_cast<float>(time_); }
    // State time over clip length: 2.25 is a quarter into the third pass. 1 for a clip of length 0.
    float normalizedTime() const;
    // Seconds into the clip for posing: wrapped for a loop, held at the end otherwise.
    float clipTime() const;

    // The controller's clips, in order; their events may be added to at run time.
    std::vector<AnimationClip*> GetClips() const;
    AnimationClip* GetClip(const std::string& name) const;
    // Adds to one of this controller's clips (as GetClips or GetClip gave it); false for a
    // clip of another controller, a null clip or an event the clip already has.
    bool AddEvent(const AnimationClip* clip, AnimationEvent event);

    using EventListener = std::function<void(const AnimationEvent&)>;
    // Returns an id for RemoveEventListener. Listeners are not copied with the object.
    int AddEventListener(EventListener listener);
    void RemoveEventListener(int id);

    // One step of `seconds` (before speed); LateUpdate calls it with Time::deltaTime().
    void Advance(float seconds);

    void LateUpdate() override;

private:
    const AnimatorState* State() const;
    double ClipLength() const;
    bool ClipLoops() const;
    void Enter(int state);
    bool Holds(const AnimatorCondition& c) const;
    bool Holds(const AnimatorTransition& t) const;
    void Take(const AnimatorTransition& t, int target);
    // The cheap tests that let a frame of plain playback skip the searches below: no parameter
    // transition can hold, the playing state has no transition of its own, its clip no events.
    bool Settled() const;
    bool MayLeave() const;
    bool HasEvents() const;
    bool TakeParameterTransition();
    // Plays `remaining` seconds (after speed) through exit transitions and clip events; kept
    // out of Advance so plain playback stays a short call.
    [[gnu::noinline]] void Hop(double remaining);
    // The earliest state time at or after now at which an exit transition can be taken.
    const AnimatorTransition* NextExit(double& at, int& target) const;
    // Fires the events of the current clip between state times a and b (b included when
    // `throughEnd`); false when a handler changed the state.
    bool FireEvents(double a, double b, bool throughEnd);
    void Deliver(const AnimationEvent& e);

    AnimatorControllerPtr controller_;
    int state_ = -1;
    double time_ = 0;
    uint64_t serial_ = 0;  // bumped on every state entry, so handlers that switch state stop playback
    // No parameter transition held when last tried, and neither the parameters, the state nor
    // the controller's states and transitions (by count) have changed since: none holds now.
    bool settled_ = false;
    size_t settled_states_ = 0, settled_transitions_ = 0;
    // Set and consumed all the time (a shot, a shake): its entries are recycled memory.
    std::unordered_set<std::string, std::hash<std::string>, std::equal_to<std::string>, PoolAllocator<std::string>> triggers_;
    std::unordered_map<std::string, int> ints_;
    std::unordered_map<std::string, bool> bools_;
    std::unordered_map<std::string, float> floats_;

    // Listeners hold callbacks into the object they were made for; a copy starts without.
    struct Listeners {
        std::vector<std::pair<int, EventListener>> list;
        int next_id = 1;
        Listeners() = default;
        Listeners(const Listeners&) {}
        Listeners& operator=(const Listeners&) { return *this; }
    };
    Listeners listeners_;
};

}  // namespace td
