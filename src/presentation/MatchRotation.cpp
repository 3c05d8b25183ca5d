/*
 * Copies the source's local rotation, not its world rotation; an empty source leaves the object's
 * own rotation alone.
 */
#include "presentation/MatchRotation.h"

#include "engine/GameObject.h"

namespace td {

void MatchRotation::Remap(const Remapper& r) { r(source); }

void MatchRotation::LateUpdate() {
    if (source) transform()->SetLocalRotation(source->transform()->localRotation());
}

}  // namespace td
