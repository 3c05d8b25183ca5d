// The full-screen countdown of a showing rewarded video: up while the service shows one, with
// the seconds left, a bar filling towards the reward and a button that closes the video early
// (no reward). It follows the service; it has no state of its own.
#pragma once

#include "engine/Component.h"

namespace td {

class Button;
class Image;
class Text;

class RewardedVideoScreen : public Component {
    COMPONENT(RewardedVideoScreen)
public:
    Ref<Text> txt_seconds;
    Ref<Image> img_progress;
    Ref<Button> btn_close;

    void Remap(const Remapper& r) override;
    void Start() override;
    void LateUpdate() override;
    void btn_close_click();

private:
    bool shown_ = false;
    int seconds_shown_ = -1;
};

}  // namespace td
