// The gatling round: hits its monster in its first frame (muzzle flash at the gun, spark at
// the monster), or does nothing when the monster is already gone.
#pragma once

#include "combat/BulletBase.h"

namespace td {

class GatlingShell : public BulletBase {
    COMPONENT(GatlingShell)
public:
    Ref<GameObject> start_particle;
    Ref<GameObject> finish_particle;

    void Remap(const Remapper& r) override;
    void Update() override;
    void Delete() override;
};

}  // namespace td
