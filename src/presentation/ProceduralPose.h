// Poses a monster body from its Animator: bobbing and leg swing while walking, a faster lean
// while running, an arm swing to attack, a breath while idle, and a tumble onto its side on
// death. It sits on the body's "model" object next to the Animator, reads the Animator's
// current state and time after it has advanced, and moves the parts it names.
//
// The body's "Mesh" and "Root_M" hang beside "model" (the generator finds them from the body's
// root), so the pose also carries the model's heading over to them: wherever the game turns
// "model", the drawn body turns with it. Limbs follow the body's material, so a body material
// set on "Mesh/<Kind>" colours the arms and legs too.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

#include <string>

namespace td {

class MeshRenderer;

class ProceduralPose : public Component {
    COMPONENT(ProceduralPose)
public:
    Ref<GameObject> mesh_root;  // "Mesh": body and face
    Ref<GameObject> skeleton;   // "Root_M": limbs and attachment points
    Ref<GameObject> body;       // the renderer whose material the limbs copy
    Ref<GameObject> leg_l, leg_r, arm_l, arm_r;
    float stride = 28;          // degrees of leg swing while walking
    float bob = 0.03f;          // units of hop per step

    void Remap(const Remapper& r) override;
    void LateUpdate() override;
    // Rules read no posed part; a body whose hand a rule uses is posed by Pose directly.
    bool PresentationOnly() const override { return true; }

    // Poses for a state and a time into it (seconds), as LateUpdate does with the Animator's.
    void Pose(const std::string& state, float seconds, float clipLength);

    // The moment of the movement a far picture of the body shows (ImpostorGroup::pose, which
    // LateUpdate keeps): each looping movement in kImpostorSteps moments, -1 for the others.
    static constexpr int kImpostorSteps = 8;
    static int ImpostorPose(const std::string& state, float seconds, float clipLength);

private:
    void FollowMaterial();
    const void* last_material_ = nullptr;
};

}  // namespace td
