/*
 * Sets the fixed aspect once, at start, if the object has a Camera.
 */
#include "presentation/CameraAdapter.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"

namespace td {

void CameraAdapter::Start() {
    if (Camera* cam = GetComponent<Camera>()) cam->fixed_aspect = kAspect;
}

}  // namespace td
