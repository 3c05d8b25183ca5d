// The board's delete button: it puts the board into removal mode (towers highlighted), and a
// second press leaves it. The next tap on a tower removes it with its refund.
#pragma once

#include "engine/Component.h"

namespace td {

class DelMonster : public Component {
    COMPONENT(DelMonster)
public:
    void Start() override;
    void btn_click();
};

}  // namespace td
