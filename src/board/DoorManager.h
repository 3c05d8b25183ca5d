// The two side doors of the board, at the entrances (0, 7) and (18, 11): each level opens the
// ones it uses through the bool "open" of the door's animation.
#pragma once

#include "engine/Singleton.h"

namespace td {

class Animator;

class DoorManager : public Singleton<DoorManager> {
    COMPONENT(DoorManager)
public:
    Ref<Animator> door1;
    Ref<Animator> door2;

    void Remap(const Remapper& r) override;
    void OpenDoor1(bool b);
    void OpenDoor2(bool b);
};

}  // namespace td
