// A marker on scene objects that mark a place monsters head for; it does nothing by itself.
#pragma once

#include "engine/Component.h"

namespace td {

class NavTarget : public Component {
    COMPONENT(NavTarget)
};

}  // namespace td
