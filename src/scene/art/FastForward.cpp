/*
 * Boots the chosen level and runs it at `speed`, closing any open guide, until the clock reaches
 * `until`; it then restores normal speed and does nothing more.
 */
#include "scene/art/FastForward.h"

#include "board/GameBoot.h"
#include "engine/Time.h"
#include "screens/GuideManager.h"
#include "waves/TimeManager.h"

namespace td {

void FastForward::Start() {
    if (GameBoot* boot = GameBoot::Instance.get())
        if (const LevelLayout* L = boot->LayoutOfLevel(level)) boot->BootCheckPoint(L->routine, level);
}

void FastForward::Update() {
    if (done_) return;
    if (GuideManager* guide = GuideManager::Instance.get(); guide && guide->view_index >= 0) guide->GuideFinish();
    TimeManager* clock = TimeManager::Instance.get();
    if (clock && TimeManager::DiffTime(clock->GetTime(), until) >= 0) {
        Time::SetTimeScale(1);
        done_ = true;
        return;
    }
    // A scale of 0 is left alone, so a paused game stays paused.
    if (Time::timeScale() > 0) Time::SetTimeScale(speed);
}

}  // namespace td
