// Sits on a tower's wreck panel: the first time the panel shows (the tower was removed and
// its countdown runs) the tower takes its broken look (TowerBadges::ApplyWreckLook).
#pragma once

#include "engine/Component.h"

namespace td {

class WreckLook : public Component {
    COMPONENT(WreckLook)
public:
    bool applied = false;

    void OnEnable() override;
};

}  // namespace td
