// The screen shown when the hearts run out. With a rewarded video ready (and the run's one
// resurrection unused) it offers to continue; otherwise the run goes straight to the
// settlement. The screen owns the run's video object and drives its retry from its frame step,
// so a video that failed to load (or was used up) is asked for again, during the run and while
// the screen waits.
#pragma once

#include "ads/ADSBase.h"
#include "engine/Singleton.h"

#include <memory>

namespace td {

class Button;
class Text;

class GameOver : public Singleton<GameOver> {
    COMPONENT(GameOver)
public:
    Ref<Button> btn_ads;
    Ref<Button> btn_restart;
    Ref<Button> btn_quit;
    Ref<Text> text_test;
    // The rewarded-video object; made on the first frame (admobdemo1) unless one was given.
    std::shared_ptr<ADSBase> ad;
    bool is_show = false;  // the resurrection of this run has been used

    void Remap(const Remapper& r) override;
    void Start() override;
    void Update() override;

    void Show();
    void Hide();
    bool IsShown() const;
    void ResetStatus() { is_show = false; }
    void onRewardedVideoEvent();
    void btn_ads_click();
    void btn_restart_click();
    void btn_quit_click();
};

}  // namespace td
