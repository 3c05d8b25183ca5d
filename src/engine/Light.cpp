// Directional light lookup.
#include "engine/Light.h"

#include "engine/Transform.h"
#include "engine/World.h"

namespace td {

Vector3 Light::direction() const { return transform()->forward(); }

// Takes the first enabled light in the order FindObjectsOfType returns them; without a current
// world there is none to search.
Light* Light::main() {
    if (!World::HasCurrent()) return nullptr;
    for (Light* l : World::Current().FindObjectsOfType<Light>())
        if (l->isActiveAndEnabled()) return l;
    return nullptr;
}

}  // namespace td
