// For looking at a level in play: boots the level on the game scene's first frame and runs
// the game `speed` times faster until the clock shows `until`, so a screenshot taken a few
// hundred frames in finds monsters on the board. The first level's tutorial is closed. With
// `showcase` set, once there it dresses the level's first towers in every look a tower has
// (selected with its range, the three cores, a wreck, grades 2 to 5, level 10, a level-up)
// and brings the camera down over them; with `boss` set it sends in a boss from the generator
// instead and brings the camera down over it.
//
//   towerdefense --scene art_busy6 --frames 600 --screenshot busy.png
#pragma once

#include "engine/Component.h"
#include "waves/MTime.h"

namespace td {

class FastForward : public Component {
    COMPONENT(FastForward)
public:
    int level = 1;
    float speed = 8;
    MTime until{2, 6};
    bool showcase = false;
    bool boss = false;

    void Start() override;
    void Update() override;

private:
    void Showcase();
    void LookAtBoss();
    bool done_ = false;
};

}  // namespace td
