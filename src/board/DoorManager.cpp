/*
 * Passes a level's choice of doors to the two animators' bool "open"; an unset door is skipped.
 */
#include "board/DoorManager.h"

#include "engine/Animator.h"

namespace td {

void DoorManager::Remap(const Remapper& r) {
    r(door1);
    r(door2);
}

void DoorManager::OpenDoor1(bool b) {
    if (door1) door1->SetBool("open", b);
}

void DoorManager::OpenDoor2(bool b) {
    if (door2) door2->SetBool("open", b);
}

}  // namespace td
