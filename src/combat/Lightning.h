// One tesla bolt: in its first frame it shows the arc from the coil to its monster and hits
// that monster if it still exists.
#pragma once

#include "combat/BulletBase.h"

namespace td {

class Lightning : public BulletBase {
    COMPONENT(Lightning)
public:
    Ref<GameObject> start_particle;
    Ref<GameObject> finish_particle;

    void Remap(const Remapper& r) override;
    void Update() override;
    void Delete() override;
};

}  // namespace td
