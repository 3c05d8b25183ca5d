// Animation clips as the state machine sees them: a name, a length, whether it loops, and
// timed events. The renderer poses a model from the clip's name and the time into it.
//
//   AnimationClip* throwClip = animator->GetClip("throw");
//   throwClip->AddEvent({0.7f, "ThrowObject"});
//
// Clips belong to a shared AnimatorController, so an event added to a clip is heard by every
// animator playing it. Adding the same event (time, function and arguments) again changes
// nothing: every copy of a template may add its events on its first frame.
#pragma once

#include <string>
#include <vector>

namespace td {

struct AnimationEvent {
    float time = 0;  // seconds into the clip
    std::string function_name;
    int int_parameter = 0;
    std::string string_parameter;
    float float_parameter = 0;

    AnimationEvent() = default;
    AnimationEvent(float time_, std::string function, int intArg = 0, std::string stringArg = "", float floatArg = 0)
        : time(time_), function_name(std::move(function)), int_parameter(intArg), string_parameter(std::move(stringArg)),
          float_parameter(floatArg) {}
    bool operator==(const AnimationEvent&) const = default;
};

class AnimationClip {
public:
    std::string name;
    float length = 1;  // seconds
    bool loop = false;

    AnimationClip() = default;
    AnimationClip(std::string name_, float length_, bool loop_) : name(std::move(name_)), length(length_), loop(loop_) {}

    // Keeps the events in time order (equal times in the order added). The time is clamped
    // into [0, length]. False when the same event is already there.
    bool AddEvent(AnimationEvent event);
    const std::vector<AnimationEvent>& events() const { return events_; }

private:
    std::vector<AnimationEvent> events_;
};

}  // namespace td
