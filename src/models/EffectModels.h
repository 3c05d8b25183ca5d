// Projectiles and impacts: what flies from the towers and what happens where it lands.
//
// Projectiles (fly along their +z; the flight code moves them):
//   Bolt      crossbow arrow         Shell     mortar ball with a smoke wisp
//   GasBomb   acid flask, glowing    Rocket    rocket with a flame-and-smoke trail
// Instant shots (created at the muzzle turned to the target; they stretch to the matching
// hit effect created at the target, see BeamStretch):
//   Tracer + TracerHit       gatling          Lightning + LightningHit   tesla
//   PlasmaBeam               plasma (length set per tower)
//   FireCone                 gauss fire burst, spreading 30 degrees each side of +z
// Impacts and board effects (all remove themselves):
//   Explosion (light: missiles and mines; heavy: mortar shells), GasCloud, Dust, LevelUp
//
//   GameObject* shell = EffectModels::BuildShell(world, templates);
//   mortarShell->particle = EffectModels::BuildExplosion(world, templates, ExplosionWeight::Heavy);
//
// Each builder makes one object under `parent` (a template parent makes a template) and
// returns it.
#pragma once

#include "engine/GameObject.h"
#include "engine/World.h"

namespace td {

enum class ExplosionWeight { Light, Heavy };

class EffectModels {
public:
    static GameObject* BuildBolt(World& world, Transform* parent);
    static GameObject* BuildShell(World& world, Transform* parent);
    static GameObject* BuildGasBomb(World& world, Transform* parent);
    static GameObject* BuildRocket(World& world, Transform* parent);

    static GameObject* BuildTracer(World& world, Transform* parent);
    static GameObject* BuildTracerHit(World& world, Transform* parent);
    static GameObject* BuildLightning(World& world, Transform* parent);
    static GameObject* BuildLightningHit(World& world, Transform* parent);
    static GameObject* BuildPlasmaBeam(World& world, Transform* parent, float length = 4);
    static GameObject* BuildFireCone(World& world, Transform* parent, float reach = 3);

    static GameObject* BuildExplosion(World& world, Transform* parent, ExplosionWeight weight);
    // A lingering green cloud about `radius` across the ground.
    static GameObject* BuildGasCloud(World& world, Transform* parent, float radius = 1.5f);
    // The puff raised when a tower or rock lands; its particle system is on the object itself.
    static GameObject* BuildDust(World& world, Transform* parent);
    static GameObject* BuildLevelUp(World& world, Transform* parent);
};

}  // namespace td
