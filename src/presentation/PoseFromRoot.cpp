/*
 * Hands another object's animator state, time and clip length to the ProceduralPose beside it.
 */
#include "presentation/PoseFromRoot.h"

#include "engine/AnimationClip.h"
#include "engine/GameObject.h"
#include "presentation/ProceduralPose.h"

namespace td {

void PoseFromRoot::LateUpdate() {
    auto* pose = GetComponent<ProceduralPose>();
    if (!pose || !source) return;
    const AnimationClip* clip = source->currentClip();
    // With no clip the length counts as one second.
    pose->Pose(source->currentStateName(), source->stateTime(), clip ? clip->length : 1.0f);
}

}  // namespace td
