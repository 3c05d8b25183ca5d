/*
 * Ties a component to its object and that object's world: changes of the enabled flag and timed
 * routines are passed on to the world, and without one no routine is started or stopped.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"
#include "engine/World.h"

namespace td {

// Only the enabled flag is carried over here; owner, lifecycle flags and world bookkeeping start
// at their defaults, so a copy begins unattached.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component::~Component() = default;

Transform* Component::transform() const { return game_object_ ? game_object_->transform() : nullptr; }

const std::string& Component::name() const {
    // The function returns a reference, so the empty name needs storage that outlives the call.
    static const std::string none;
    return game_object_ ? game_object_->name : none;
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (!game_object_ || !game_object_->live() || !game_object_->world()) return;
    if (on)
        game_object_->world()->Enable(this);
    else
        game_object_->world()->Disable(this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && game_object_ && game_object_->live() && game_object_->activeInHierarchy();
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    if (!game_object_ || !game_object_->world()) return 0;
    return game_object_->world()->StartRoutine(this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) {
    if (game_object_ && game_object_->world()) game_object_->world()->StopRoutine(handle);
}

void Component::StopAllCoroutines() {
    if (game_object_ && game_object_->world()) game_object_->world()->StopRoutinesOf(this);
}

}  // namespace td
