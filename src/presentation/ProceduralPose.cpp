/*
 * Turns a state name and a time into lift, lean, squash and limb angles by plain formulas, and
 * writes them to the parts as local transforms. LateUpdate feeds Pose from the Animator, then
 * passes the body's material on to the limbs and a pose number to an ImpostorGroup if there is
 * one. Pose can also be called directly, and it keeps nothing between calls: the angles depend
 * only on its arguments and the tuning fields.
 */
#include "presentation/ProceduralPose.h"

#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"

#include <algorithm>
#include <cmath>

namespace td {

namespace {

// Quick at first and flat at the end: 0 gives 0, 0.5 gives 0.75, 1 gives 1.
float EaseOut(float k) { return 1 - (1 - k) * (1 - k); }

void Turn(const Ref<GameObject>& part, const Quaternion& q) {
    if (part) part->transform()->SetLocalRotation(q);
}

}  // namespace

void ProceduralPose::Remap(const Remapper& r) {
    r(mesh_root);
    r(skeleton);
    r(body);
    r(leg_l);
    r(leg_r);
    r(arm_l);
    r(arm_r);
}

void ProceduralPose::LateUpdate() {
    Animator* animator = GetComponent<Animator>();
    const AnimationClip* clip = animator ? animator->currentClip() : nullptr;
    std::string state = animator ? animator->currentStateName() : std::string("idle");
    const float seconds = animator ? animator->stateTime() : 0.0f, length = clip ? clip->length : 1.0f;
    Pose(state, seconds, length);
    FollowMaterial();
    if (auto* group = GetComponent<ImpostorGroup>()) group->pose = ImpostorPose(state, seconds, length);
}

int ProceduralPose::ImpostorPose(const std::string& state, float seconds, float clipLength) {
    // The looping movements, each cut into kImpostorSteps moments; the others are drawn as meshes.
    int movement = state == "walk" ? 0 : state == "run" ? 1 : state == "idle" ? 2 : -1;
    if (movement < 0) return -1;
    float phase = clipLength > 0 ? seconds / clipLength : seconds;
    // Only the fraction of the phase counts, so the movement loops. "run" at 1.3 s of a 1 s clip
    // gives 0.3 * 8 = 2.4, step 2, and the result is 1 * 8 + 2 = 10.
    int step = static_cast<int>((phase - std::floor(phase)) * kImpostorSteps);
    // The clamp keeps a fraction that rounds up to 1 from spilling into the next movement's
    // numbers.
    return movement * kImpostorSteps + std::clamp(step, 0, kImpostorSteps - 1);
}

void ProceduralPose::Pose(const std::string& state, float seconds, float clipLength) {
    const float tau = 2 * Mathf::PI;
    float phase = clipLength > 0 ? seconds / clipLength : seconds;
    float w = tau * phase;
    float lift = 0, pitch = 0, roll = 0, squash = 1;
    float legL = 0, legR = 0, armL = 0, armR = 0, splay = 0;

    if (state == "walk") {
        // The absolute value gives two hops per cycle, one for each leg's swing.
        lift = bob * std::fabs(std::sin(w));
        legL = stride * std::sin(w);
        armL = -0.7f * legL;
        roll = 5 * std::sin(w);  // a toddler's waddle
    } else if (state == "run") {
        lift = 1.8f * bob * std::fabs(std::sin(w));
        legL = 1.5f * stride * std::sin(w);
        armL = -0.9f * legL;
        pitch = 12;
        roll = 3 * std::sin(w);
    } else if (state == "attack") {
        // Wind up over the first 40 %, strike down fast, settle.
        float k = phase - std::floor(phase);
        // Both halves meet at -150 when k is 0.4, so the arm does not jump. The strike ends at 35
        // when k reaches 0.6, and the min holds it there for the rest of the cycle.
        armR = k < 0.4f ? -150 * EaseOut(k / 0.4f) : -150 + 185 * EaseOut(std::min(1.0f, (k - 0.4f) / 0.2f));
        armL = 10;
        pitch = 10 * std::sin(Mathf::PI * k);
    } else if (state == "death") {
        // Tumble onto the side with a little hop, then lie still, limbs splayed.
        float k = std::clamp(seconds / 0.45f, 0.0f, 1.0f);
        roll = 90 * EaseOut(k);
        // The sine is back at 0 when k is 1, which leaves a resting lift of 0.14. k comes from
        // seconds rather than phase, so clip length has no effect and the clamp holds the final
        // pose.
        lift = 0.09f * std::sin(Mathf::PI * k) + 0.14f * EaseOut(k);
        splay = 35 * k;
        armL = armR = -40 * k;
    } else if (state == "throw" || state == "roar") {
        float k = std::min(1.0f, seconds / 0.3f);
        armL = armR = -165 * EaseOut(k);
        pitch = state == "roar" ? -12 * EaseOut(k) : 0;
        squash = state == "roar" ? 1 + 0.05f * std::sin(w * 4) : 1;
    } else {  // idle: breathing
        squash = 1 + 0.03f * std::sin(w);
        armL = 4 * std::sin(w);
    }
    // The looping states set only the left limbs and get the right ones mirrored here. The four
    // excluded states set their own arms, which mirroring would overwrite.
    if (state != "attack" && state != "death" && state != "throw" && state != "roar") {
        legR = -legL;
        armR = -armL;
    }

    Quaternion heading = transform()->localRotation();
    // The lift is added to this object's own position, which Pose reads afresh, so hops do not
    // pile up from frame to frame.
    Vector3 base = transform()->localPosition();
    // The heading comes first in the product, so pitch and roll lean the body about its turned
    // axes, not its parent's.
    Quaternion pose = heading * Quat::Euler(pitch, 0, roll);
    for (const Ref<GameObject>& part : {mesh_root, skeleton}) {
        if (!part) continue;
        part->transform()->SetLocalPosition(base + Vector3(0, lift, 0));
        part->transform()->SetLocalRotation(pose);
        part->transform()->SetLocalScale(Vector3(1, squash, 1));
    }
    Turn(leg_l, Quat::Euler(legL, 0, -splay));
    Turn(leg_r, Quat::Euler(legR, 0, splay));
    Turn(arm_l, Quat::Euler(armL, 0, -8 - splay));
    Turn(arm_r, Quat::Euler(armR, 0, 8 + splay));
}

void ProceduralPose::FollowMaterial() {
    MeshRenderer* source = body ? body->GetComponent<MeshRenderer>() : nullptr;
    // Compares the material's address, so the limbs are touched only when the body gets a
    // different material object. The stored pointer is never dereferenced.
    if (!source || source->sharedMaterial().get() == last_material_) return;
    last_material_ = source->sharedMaterial().get();
    for (const Ref<GameObject>& limb : {leg_l, leg_r, arm_l, arm_r})
        if (limb)
            if (auto* r = limb->GetComponent<MeshRenderer>()) r->SetSharedMaterial(source->sharedMaterial());
}

}  // namespace td
