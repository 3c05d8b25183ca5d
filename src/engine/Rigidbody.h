// A physics body: velocity and spin integrated every fixed step (semi-implicit Euler), moving
// its object's Transform. No collisions: the game only tosses models into the air.
//
//   auto* body = obj->AddComponent<Rigidbody>();
//   body->mass = 10;
//   body->AddForce(Vec3::up * 4000.0f);                 // a push over the next fixed step
//   body->AddTorque(-obj->transform()->right() * 300.0f);
//
// Force and Acceleration are gathered and applied over the next fixed step (a force of F for
// one step of dt changes the velocity by F × dt / mass); Impulse and VelocityChange change
// the velocity at once. Angular velocity is in radians per second about a world axis, turning
// the engine's way (clockwise looking along the axis).
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace td {

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class Rigidbody : public Component {
    COMPONENT(Rigidbody)
public:
    static constexpr Vector3 gravity{0, -9.81f, 0};

    float mass = 1;
    float drag = 0;             // velocity damping per second
    float angular_drag = 0.05f;
    bool use_gravity = true;
    bool is_kinematic = false;  // moved by code only: forces and integration are skipped
    Vector3 velocity{0};
    Vector3 angular_velocity{0};
    float max_angular_velocity = 7;  // radians per second
    // Moment of inertia about every axis; 0 takes that of a unit cube of the body's mass.
    float inertia = 0;

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

    void FixedUpdate() override;

private:
    float Mass() const;
    float Inertia() const;

    Vector3 force_{0};   // as an acceleration, for the next fixed step
    Vector3 torque_{0};  // as an angular acceleration
};

}  // namespace td
