// The decorative flock of the title screen: Spawn(n) sends n birds from `bird` across the sky
// inside `area`, each at its own height, speed and wing beat; a bird that leaves the area on
// the right comes back on the left. Birds flap the children named "wing_l" and "wing_r".
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

#include <vector>

namespace td {

class BirdControl : public Component {
    COMPONENT(BirdControl)
public:
    Ref<GameObject> bird;  // template
    Vector3 area_min{-12, 4, 6};
    Vector3 area_max{12, 8, 14};
    float min_speed = 1.2f;
    float max_speed = 2.2f;

    void Remap(const Remapper& r) override;
    void Spawn(int count);
    void Update() override;

    size_t count() const { return birds_.size(); }

private:
    struct Flying {
        Ref<GameObject> obj;
        float speed;
        float phase;
        float beat;
        float height;
    };
    void Flap(Flying& b) const;
    std::vector<Flying> birds_;
    float clock_ = 0;
};

}  // namespace td
