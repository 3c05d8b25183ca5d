#include "engine/Rigidbody.h"

#include "engine/GameObject.h"
#include "engine/Time.h"

#include <algorithm>

namespace td {

namespace {
constexpr float kMinMass = 1e-7f;

// A force (or torque) on a body that resists with `inertia` (its mass, or moment of inertia):
// gathered as an acceleration for the next step, or added to the velocity at once.
void Apply(Vector3 amount, ForceMode mode, float inertia, Vector3& pending, Vector3& velocity) {
    switch (mode) {
        case ForceMode::Force: pending += amount / inertia; break;
        case ForceMode::Acceleration: pending += amount; break;
        case ForceMode::Impulse: velocity += amount / inertia; break;
        case ForceMode::VelocityChange: velocity += amount; break;
    }
}
}  // namespace

float Rigidbody::Mass() const { return std::max(mass, kMinMass); }

float Rigidbody::Inertia() const { return inertia > 0 ? inertia : Mass() / 6.0f; }

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (!is_kinematic) Apply(force, mode, Mass(), force_, velocity);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (!is_kinematic) Apply(torque, mode, Inertia(), torque_, angular_velocity);
}

void Rigidbody::FixedUpdate() {
    Vector3 accel = force_;
    Vector3 spin = torque_;
    force_ = torque_ = Vector3(0);
    if (is_kinematic) return;
    float dt = Time::fixedDeltaTime();
    if (use_gravity) accel += gravity;
    // Velocities first, then positions from the new velocities.
    velocity = (velocity + accel * dt) / (1.0f + std::max(drag, 0.0f) * dt);
    angular_velocity = (angular_velocity + spin * dt) / (1.0f + std::max(angular_drag, 0.0f) * dt);
    angular_velocity = Vec3::ClampMagnitude(angular_velocity, std::max(max_angular_velocity, 0.0f));

    Transform* t = transform();
    t->SetPosition(t->position() + velocity * dt);
    float rate = Vec3::Magnitude(angular_velocity);
    if (rate > 0)
        t->SetRotation(glm::normalize(Quat::AngleAxis(rate * dt * Mathf::Rad2Deg, angular_velocity / rate) * t->rotation()));
}

}  // namespace td
