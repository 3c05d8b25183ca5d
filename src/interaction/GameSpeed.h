// The player's fast-forward: x1, x2 or x3 on top of the pause rules.
//
// Pausing and resuming keep setting the engine's time scale to 0 and 1; the speed chosen here is
// the engine's separate speed (Time::SetSpeed), which the window turns into more ticks of 1/60 s
// per drawn frame (engine/FramePacer.h), never longer ones, so the game is the same at any speed
// and every dialog, the settlement and the pause button behave the same at any speed. The choice is kept in the
// preferences and comes back with the next run; leaving the game scene drops back to x1.
//
//   GameSpeed::Instance->SetSpeed(3);
//   GameSpeed::Instance->Cycle();   // x1 -> x2 -> x3 -> x1
#pragma once

#include "engine/Singleton.h"
#include "language/LanguageSubscription.h"

namespace td {

class Text;

class GameSpeed : public Singleton<GameSpeed> {
    COMPONENT(GameSpeed)
public:
    Ref<Text> txt_speed;  // the HUD's speed caption, may be absent

    void Remap(const Remapper& r) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    int GetSpeed() const { return speed_; }
    void SetSpeed(int speed);
    void Cycle();
    // Rewrites the caption (after a change of language, too).
    void Refresh();

private:
    int speed_ = 1;
    LanguageSubscription language_;
};

}  // namespace td
