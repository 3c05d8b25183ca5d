/*
 * Counts the timeout down each frame, then destroys the object it sits on.
 */
#include "presentation/DelayDestroy.h"

#include "engine/Time.h"
#include "engine/World.h"

namespace td {

void DelayDestroy::Update() {
    timeout -= Time::deltaTime();
    if (timeout < 0) Destroy(gameObject());
}

}  // namespace td
