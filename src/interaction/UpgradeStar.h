// The board's star button: it shows the merge panel and puts the board into star mode, with
// the towers that can be raised highlighted. A second press leaves the mode; the panel stays.
#pragma once

#include "engine/Component.h"

namespace td {

class UpgradeStar : public Component {
    COMPONENT(UpgradeStar)
public:
    void Start() override;
    void btn_upgrade_star();
};

}  // namespace td
