/*
 * After the base step, counts game time and plays the groan GroanSound picks, carrying any
 * overshoot forward; copies stay silent.
 */
#include "characters/monsters/Zombie.h"

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace td {

void Zombie::Update() {
    ChrP2::Update();
    if (is_copy) return;
    audio_cooling += Time::deltaTime();
    if (audio_cooling > audio_cooling_full) {
        if (SoundManager* sound = SoundManager::Instance.get()) sound->PlaySound(GroanSound(), transform()->position());
        audio_cooling -= audio_cooling_full;
    }
}

}  // namespace td
