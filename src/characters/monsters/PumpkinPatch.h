// Where pumpkins grow: the pumpkin template, the cells they are planted on (board-local
// positions) and the clock time of planting. It does nothing by itself; whoever plants the
// patch reads it.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "waves/MTime.h"

#include <vector>

namespace td {

class PumpkinPatch : public Component {
    COMPONENT(PumpkinPatch)
public:
    Ref<GameObject> pumpkin;
    std::vector<Vector3> grow;
    MTime mTime{1, 6};
    int day = 1;
    int hour = 7;

    void Remap(const Remapper& r) override { r(pumpkin); }
};

}  // namespace td
