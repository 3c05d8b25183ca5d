// Particle emission and motion on game time.
#include "engine/ParticleSystem.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"

#include <algorithm>

namespace td {

namespace {
constexpr float kGravity = 9.81f;

// Without children only `self` is passed to `f`; with them, `f` runs on what the search from its
// game object returns, with no separate call for `self`.
template <class F>
void ForSystems(ParticleSystem* self, bool withChildren, F f) {
    if (!withChildren) {
        f(self);
        return;
    }
    for (ParticleSystem* ps : self->gameObject()->GetComponentsInChildren<ParticleSystem>(true)) f(ps);
}
}  // namespace

void ParticleSystem::Awake() {
    // A copy picks its own seed at its first particle, after its settings are made.
    seeded_ = false;
    if (play_on_awake) Play(false);
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Play(bool withChildren) {
    ForSystems(this, withChildren, [](ParticleSystem* ps) {
        // A system that is already playing is left alone, so a second Play neither restarts its
        // cycle nor fires its bursts again.
        if (ps->playing_) return;
        ps->playing_ = true;
        ps->awaiting_end_ = true;
        ps->time_ = 0;
        ps->emit_credit_ = 0;
        ps->started_cycle_ = false;
    });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    ForSystems(this, withChildren, [clear](ParticleSystem* ps) {
        // awaiting_end_ stays set, so the stop action still runs, from the first Simulate that
        // finds no particles left.
        ps->playing_ = false;
        if (clear) ps->particles_.clear();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSystems(this, withChildren, [](ParticleSystem* ps) { ps->particles_.clear(); });
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    // At the cap a request is dropped, not queued, and draws no random numbers.
    if (particleCount() >= max_particles) return;
    if (!seeded_) {
        random_.Seed(random_seed ? random_seed : GetInstanceID() * 0x9E3779B97F4A7C15ull + 1);
        seeded_ = true;
    }
    Vector3 dir = Vec3::forward, offset{0};
    switch (shape) {
        case ParticleShape::Point:
            dir = Vec3::Normalize({random_.Range(-1.0f, 1.0f), random_.Range(-1.0f, 1.0f), random_.Range(-1.0f, 1.0f)});
            if (dir == Vec3::zero) dir = Vec3::up;
            break;
        case ParticleShape::Sphere:
        case ParticleShape::Hemisphere: {
            // Uniform direction on the sphere from a height and an angle.
            float y = random_.Range(shape == ParticleShape::Hemisphere ? 0.0f : -1.0f, 1.0f);
            float a = random_.Range(0.0f, 2.0f * Mathf::PI);
            // The radius of the circle at height y: y = 0.6 gives 0.8. The max keeps rounding from
            // handing sqrt a negative number.
            float r = std::sqrt(std::max(0.0f, 1.0f - y * y));
            dir = {r * std::cos(a), y, r * std::sin(a)};
            // The offset lies along the direction of flight, so particles start between the centre
            // and shape_radius and move outward.
            offset = dir * shape_radius * random_.Value();
            break;
        }
        case ParticleShape::Cone: {
            float a = random_.Range(0.0f, 2.0f * Mathf::PI);
            float spread = std::tan(Mathf::Deg2Rad * Mathf::Clamp(shape_angle, 0.0f, 89.0f));
            // The square root spreads particles evenly over the disc: a draw of 0.25 gives k =
            // 0.5, and half the radius encloses a quarter of the area.
            float k = std::sqrt(random_.Value());
            Vector3 around{std::cos(a) * k, std::sin(a) * k, 0};
            offset = around * shape_radius;
            // The same `around` sets both start and tilt: a particle at the centre flies straight
            // ahead, one at the rim leaves at the full shape_angle. The clamp to 89 degrees above
            // keeps the tangent finite.
            dir = Vec3::Normalize(Vec3::forward + around * spread);
            break;
        }
    }
    Particle p;
    p.velocity = dir * random_.Range(start_speed.min, start_speed.max);
    p.position = offset;
    // World particles are converted once, at birth, so they do not follow the object afterwards.
    // Local ones stay in object space until WorldPosition converts them.
    if (simulation_space == ParticleSpace::World) {
        const Transform* t = transform();
        p.position = t->TransformPoint(offset);
        p.velocity = t->TransformDirection(p.velocity);
    }
    // The floor keeps age / lifetime in CurrentColor and CurrentSize from dividing by zero.
    p.lifetime = std::max(1e-3f, random_.Range(start_lifetime.min, start_lifetime.max));
    p.size = random_.Range(start_size.min, start_size.max);
    p.color = Color::Lerp(start_color, start_color_max, random_.Value());
    particles_.push_back(p);
}

void ParticleSystem::FireBursts(float from, float to) {
    for (const ParticleBurst& b : bursts) {
        // Open at `from` and closed at `to`, so a burst on the border of two steps fires once: one
        // at 0.5 fires in the step 0.4 to 0.5, not in 0.5 to 0.6.
        bool due = b.time > from && b.time <= to;
        // The test above misses a burst at 0 when `from` is 0, so the first call of a cycle lets
        // it through.
        if (!started_cycle_ && b.time <= 0) due = true;
        if (due) Emit(b.count);
    }
    started_cycle_ = true;
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds < 0) seconds = 0;
    // Age and move what is in flight first, so a new particle starts its life where it is born.
    Vector3 gravity = Vec3::down * (kGravity * gravity_modifier);
    // Local particles move in object space, so world down is turned into that space first.
    if (simulation_space == ParticleSpace::Local) gravity = transform()->InverseTransformDirection(gravity);
    for (Particle& p : particles_) {
        p.age += seconds;
        p.velocity += gravity * seconds;
        p.position += p.velocity * seconds;
    }
    // Expired particles go before new ones are emitted, which frees their room under
    // max_particles.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (playing_) {
        float from = time_, to = time_ + seconds;
        // The floor gives each pass some time to use up, so a zero duration cannot keep the loop
        // below going.
        float cycle = std::max(duration, 1e-3f);
        // One pass per cycle touched. With duration 1, time_ 0.9 and a step of 0.3, the first pass
        // covers 0.9 to 1 and the second 0 to 0.2.
        while (true) {
            float end = std::min(to, cycle);
            FireBursts(from, end);
            emit_credit_ += rate_over_time * (end - from);
            // Whole particles are emitted and the fraction is carried over: at rate 10 and steps
            // of 0.016, credit grows by 0.16 and the seventh step emits one, leaving 0.12.
            int n = static_cast<int>(emit_credit_);
            emit_credit_ -= float(n);
            Emit(n);
            if (to < cycle) {
                time_ = to;
                break;
            }
            if (!looping) {
                time_ = cycle;
                playing_ = false;
                break;
            }
            // Next cycle: its bursts fire again.
            to -= cycle;
            from = 0;
            started_cycle_ = false;
        }
    }
    if (awaiting_end_ && !playing_ && particles_.empty()) Finish();
}

void ParticleSystem::Finish() {
    // Cleared first, so the action runs once until Play arms it again.
    awaiting_end_ = false;
    switch (stop_action) {
        case ParticleStopAction::None:
            break;
        case ParticleStopAction::Disable:
            gameObject()->SetActive(false);
            break;
        case ParticleStopAction::Destroy:
            if (World::HasCurrent()) World::Current().Destroy(gameObject());
            break;
    }
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    return simulation_space == ParticleSpace::World ? p.position : transform()->TransformPoint(p.position);
}

Color ParticleSystem::CurrentColor(const Particle& p) const {
    Color c = color_over_lifetime.Evaluate(p.age / p.lifetime);
    return {p.color.r * c.r, p.color.g * c.g, p.color.b * c.b, p.color.a * c.a};
}

float ParticleSystem::CurrentSize(const Particle& p) const {
    // The factor runs from 1 to size_over_lifetime_end: size 0.2 with an end factor of 0 is 0.1 at
    // half life.
    return p.size * Mathf::LerpUnclamped(1.0f, size_over_lifetime_end, Mathf::Clamp01(p.age / p.lifetime));
}

}  // namespace td
