// Keeps a decorative part moving: a steady turn about a local axis and an optional bob up and
// down (radar dishes, floating crystals, coin sparkles). Runs on game time, so it stops when
// the game is paused.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace td {

class Spinner : public Component {
    COMPONENT(Spinner)
public:
    Vector3 axis{0, 1, 0};
    float degrees_per_second = 90;
    float bob_height = 0;   // units, peak to rest
    float bob_period = 2;   // seconds
    float phase = 0;        // seconds into the bob, so copies need not move in step

    void Start() override;
    void Update() override;
    bool PresentationOnly() const override { return true; }

private:
    Vector3 rest_{0};
    float time_ = 0;
};

}  // namespace td
