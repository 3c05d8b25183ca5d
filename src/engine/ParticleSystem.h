// Particle effects, simulated on game time in the component's Update so that a headless run
// and a windowed one see the same particles (the renderer only draws them, as camera-facing
// quads with the system's material).
//
//   auto* ps = obj->AddComponent<ParticleSystem>();
//   ps->looping = false;
//   ps->rate_over_time = 0;
//   ps->bursts = {{0.0f, 30}};                    // 30 particles at once when it starts
//   ps->start_speed = {2, 4};                      // random in [2, 4]
//   ps->color_over_lifetime = {Color(1, 0.8f, 0.3f, 1), Color(1, 0.2f, 0, 0)};
//   ps->stop_action = ParticleStopAction::Destroy; // its object goes when the last one dies
//
// Emission shapes point along the object's +Z (cone) or up its +Y (hemisphere). Each system
// has its own random generator, so effects never disturb the game's random sequence.
#pragma once

#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/Math.h"
#include "engine/Pool.h"
#include "engine/Random.h"

#include <vector>

namespace td {

// A value picked at random from [min, max] for each new particle.
struct MinMax {
    float min = 0, max = 0;
    MinMax() = default;
    MinMax(float v) : min(v), max(v) {}
    MinMax(float a, float b) : min(a), max(b) {}
};

// Colour from the start of a particle's life to its end.
struct ColorGradient {
    Color start = Color::White();
    Color end = Color::White();
    Color Evaluate(float t) const { return Color::Lerp(start, end, t); }
};

struct ParticleBurst {
    float time = 0;  // seconds into the cycle
    int count = 10;
};

enum class ParticleShape { Point, Sphere, Hemisphere, Cone };
enum class ParticleSpace { World, Local };
enum class ParticleStopAction { None, Disable, Destroy };

struct Particle {
    Vector3 position{0};  // world or local, by simulation space
    Vector3 velocity{0};
    Color color = Color::White();
    float size = 1;
    float age = 0;
    float lifetime = 1;
};

class ParticleSystem : public Component {
    COMPONENT(ParticleSystem)
public:
    // Main settings.
    float duration = 1.0f;  // length of one emission cycle
    bool looping = true;
    bool play_on_awake = true;
    MinMax start_lifetime{1.0f};
    MinMax start_speed{2.0f};
    MinMax start_size{0.2f};
    Color start_color = Color::White();
    Color start_color_max = Color::White();  // each particle's colour is between the two
    float gravity_modifier = 0;              // 1 = world gravity, 9.81 down
    int max_particles = 1000;
    ParticleSpace simulation_space = ParticleSpace::World;
    // Emission.
    float rate_over_time = 10;  // particles per second while emitting
    PoolVector<ParticleBurst> bursts;
    // Shape.
    ParticleShape shape = ParticleShape::Cone;
    float shape_radius = 0.1f;
    float shape_angle = 25.0f;  // cone half-angle, degrees
    // Over the lifetime (multiplies the start values).
    ColorGradient color_over_lifetime;
    float size_over_lifetime_end = 1.0f;  // size factor at the end of life, linear from 1
    ParticleStopAction stop_action = ParticleStopAction::None;
    // Drawn with this, "Particles" by default.
    MaterialPtr material;
    uint64_t random_seed = 0;  // 0: derived from the object, different per copy

    void Play(bool withChildren = true);
    // Stops emitting; particles in flight live out their lives unless `clear`.
    void Stop(bool withChildren = true, bool clear = false);
    void Clear(bool withChildren = true);
    void Emit(int count);
    // Advances the system by `seconds` (Update does this with the frame's game time).
    void Simulate(float seconds);

    // Emitting: between Play and Stop (or the end of a cycle that does not loop).
    bool isPlaying() const { return playing_; }
    // Playing, or still showing particles.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const PoolVector<Particle>& particles() const { return particles_; }
    // Seconds into the current cycle.
    float time() const { return time_; }

    // What the renderer draws for a particle.
    Vector3 WorldPosition(const Particle& p) const;
    Color CurrentColor(const Particle& p) const;
    float CurrentSize(const Particle& p) const;

    void Awake() override;
    void Update() override;
    // Particles only feed the picture, so a world that nothing draws does not move them; a
    // system that ends by disabling or destroying its object steps everywhere (its stop action
    // is set before it joins a world, as a copy's is).
    bool PresentationOnly() const override { return stop_action == ParticleStopAction::None; }

private:
    void EmitOne();
    void FireBursts(float from, float to);
    void Finish();

    // Pooled: an effect's burst fills it once and gives it back when the effect ends.
    PoolVector<Particle> particles_;
    RandomGenerator random_;
    bool seeded_ = false;
    float time_ = 0;
    float emit_credit_ = 0;
    bool playing_ = false;
    bool awaiting_end_ = false;   // played since the last stop action
    bool started_cycle_ = false;  // bursts at time 0 fire once per cycle
};

}  // namespace td
