/*
 * Copies the main camera's rotation instead of aiming at its position, so billboards stay
 * parallel.
 */
#include "presentation/Billboard.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"

namespace td {

void Billboard::LateUpdate() {
    if (Camera* cam = Camera::main()) transform()->SetRotation(cam->transform()->rotation());
}

}  // namespace td
