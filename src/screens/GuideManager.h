// The tutorial: a short run of pages over the game screen, stepped through with one button.
// The first level opens it two seconds after it boots; the game is not paused.
#pragma once

#include "engine/Singleton.h"

#include <vector>

namespace td {

class Button;
class Image;

class GuideManager : public Singleton<GuideManager> {
    COMPONENT(GuideManager)
public:
    std::vector<Ref<GameObject>> guides;
    Ref<Image> bg;
    Ref<Button> button;
    Ref<GameObject> view;
    int view_index = -1;

    void Remap(const Remapper& r) override;
    void Start() override;

    void Guide();
    void Next();
    void GuideFinish();
    void btn_step_click() { Next(); }
};

}  // namespace td
