// Boots a level on the game scene's first frame, locked or not: for looking at a level without
// going through the level select. The boot is posted among the next frame's input events, as a
// tap on the level select would be: a run always boots at the start of a frame, so its replay
// can boot it at the same point.
#pragma once

#include "engine/Component.h"

namespace td {

class BootLevelOnStart : public Component {
    COMPONENT(BootLevelOnStart)
public:
    int level = 1;
    void Start() override;
};

}  // namespace td
