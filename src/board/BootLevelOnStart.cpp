/*
 * Posts the boot of a chosen level as input; without a GameBoot or a layout for it, nothing
 * happens.
 */
#include "board/BootLevelOnStart.h"

#include "board/GameBoot.h"
#include "engine/World.h"

namespace td {

void BootLevelOnStart::Start() {
    // Copied so the callback does not depend on this component.
    const int chosen = level;
    World::Current().PostInput([chosen] {
        if (GameBoot* boot = GameBoot::Instance.get())
            if (const LevelLayout* L = boot->LayoutOfLevel(chosen)) boot->BootCheckPoint(L->routine, chosen);
    });
}

}  // namespace td
