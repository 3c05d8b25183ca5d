// Stretches a beam, tracer or lightning bolt from its object along its +z to where its shot
// lands. The game creates the start effect at the muzzle turned toward the target and the end
// effect (carrying a BeamEnd) at the target in the same frame; on its first frame the beam
// finds that end in front of it and reaches to it, or keeps `length` when there is none.
// A beam that ends nowhere in particular (the plasma beam) does not look for an end; when the
// shot marked it with its reach (EffectReach), it is drawn to that reach.
// Jagged beams redraw their zig-zag every `flicker` seconds. ConeStretch does the same for a
// cone of particles: its flight is scaled from the reach it was made for to the shot's.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Mesh.h"

namespace td {

// Marks where a beam should end.
class BeamEnd : public Component {
    COMPONENT(BeamEnd)
};

class BeamStretch : public Component {
    COMPONENT(BeamStretch)
public:
    float length = 3;         // used when no end is found
    float max_length = 8;     // an end further than this is someone else's
    float max_angle = 10;     // degrees off the +z axis an end may lie
    bool seek_end = true;     // false: the beam's own length (or its shot's reach) only
    bool jagged = false;      // lightning: a zig-zag mesh on the child "bolt"
    float flicker = 0.05f;
    float width = 0.06f;

    void Start() override;
    void Update() override;
    // Its frame step only redraws a jagged beam's zig-zag; the reach is found in Start.
    bool PresentationOnly() const override { return true; }
    float reach() const { return reach_; }

    // A zig-zag ribbon from 0 to `length` along +z, facing +y and -x both (two crossed strips).
    static MeshPtr Bolt(float length, float width, uint32_t seed);

private:
    void Apply();
    float reach_ = 0;
    float timer_ = 0;
    uint32_t seed_ = 1;
    bool bolt_stale_ = false;  // a zig-zag left unmade while the world was not drawn
};

// A cone of particles drawn to its shot's reach: the particles' speeds are scaled from
// `made_for` to the reach its EffectReach gives, so they fly as far as the shot reached.
class ConeStretch : public Component {
    COMPONENT(ConeStretch)
public:
    float made_for = 3;

    void Start() override;
};

}  // namespace td
