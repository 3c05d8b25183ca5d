// Stretches a beam, tracer or lightning bolt from its object along its +z to where its shot
// lands. The game creates the start effect at the muzzle turned toward the target and the end
// effect (carrying a BeamEnd) at the target in the same frame; on its first frame the beam
// finds that end in front of it and reaches to it, or keeps `length` when there is none.
// Jagged beams redraw their zig-zag every `flicker` seconds.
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
    bool jagged = false;      // lightning: a zig-zag mesh on the child "bolt"
    float flicker = 0.05f;
    float width = 0.06f;

    void Start() override;
    void Update() override;
    float reach() const { return reach_; }

    // A zig-zag ribbon from 0 to `length` along +z, facing +y and -x both (two crossed strips).
    static MeshPtr Bolt(float length, float width, uint32_t seed);

private:
    void Apply();
    float reach_ = 0;
    float timer_ = 0;
    uint32_t seed_ = 1;
};

}  // namespace td
