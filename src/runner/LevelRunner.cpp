/*
 * Builds the game scene in a caller's world and drives it in fixed steps until a chosen clock time
 * or the end of the run. The constructor must step once before it can reach GameBoot, and an
 * unknown level leaves booted_ false. That first frame counts in frames_, and later frames count
 * only when they go through Step.
 */
#include "runner/LevelRunner.h"

#include "board/GameBoot.h"
#include "engine/World.h"
#include "scene/GameScene.h"
#include "waves/TimeManager.h"

namespace td {

LevelRunner::LevelRunner(World& world, int level, uint64_t seed, bool boot_now) : world_(world), level_(level) {
    world_.random.Seed(seed);
    GameScene::Register(world_);
    world_.LoadSceneNow(GameScene::kName);
    Step();  // first frame: the services start, the level select comes up
    GameBoot* boot = GameBoot::Instance.get();
    const LevelLayout* layout = boot ? boot->LayoutOfLevel(level) : nullptr;
    if (!layout) return;
    booted_ = true;  // bootable: the caller boots when told not to here
    if (boot_now) boot->BootCheckPoint(layout->routine, level);
}

void LevelRunner::Step() {
    world_.Step(kFrame);
    ++frames_;
}

MTime LevelRunner::Clock() const {
    TimeManager* clock = TimeManager::Instance.get();
    return clock ? clock->GetTime() : MTime();
}

bool LevelRunner::AdvanceTo(MTime time, int64_t maxFrames) {
    // The clock is compared before each step, so a time that already matches costs no frame; the
    // check after the loop catches a match on the last allowed frame.
    for (int64_t i = 0; i < maxFrames; ++i) {
        if (Clock() == time) return true;
        Step();
    }
    return Clock() == time;
}

bool LevelRunner::RunToEnd(int64_t maxFrames) {
    for (int64_t i = 0; i < maxFrames && Result() == "running"; ++i) Step();
    return Result() != "running";
}

}  // namespace td
