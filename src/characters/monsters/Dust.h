// The dust puff raised where a tower lands: it stops emitting after 0.3 s and is gone at 0.7 s.
#pragma once

#include "engine/Component.h"

namespace td {

class Dust : public Component {
    COMPONENT(Dust)
public:
    void Start() override;
};

}  // namespace td
