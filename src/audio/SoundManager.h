// Sound effects and music volumes.
//
// PlaySound gives every effect its own short-lived emitter at the place where it happens
// (positional: full volume within 5 units, softer to 7 and held there; the day chime and the
// boss warning are heard flat, wherever the camera is); the emitter removes itself
// when its clip has played, counted in game time. Only the effects 16 to 30 have a clip.
#pragma once

#include "engine/Singleton.h"
#include "engine/AudioClip.h"
#include "engine/Math.h"

#include <cstdint>

namespace td {

class AudioSource;

enum class SoundDef : int32_t {
    ChickenDie = 0, Broken = 1, Fall1 = 2, PigDie = 3, CattleDie = 4, GoatDie = 5, DeerDie = 6, FrogDie = 7,
    RatDie = 8, ViperDie = 9, FishDie = 10, FishDie2 = 11, CrocodileDie = 12, DuckDie = 13, WolfDie = 14,
    BearDie = 15, CuteChrDie = 16, Gas = 17, Bomb1 = 18, Bomb2 = 19, House = 20, CorkPop = 21, Arrow = 22,
    Gatling = 23, Fire = 24, Plasma = 25, Rocket1 = 26, Tesla = 27, BossNear = 28, Clock = 29, Coins = 30,
    Zombie = 31, MaleZombie = 32,
};

class SoundManager : public Singleton<SoundManager> {
    COMPONENT(SoundManager)
public:
    AudioClipPtr cute_chr_die;
    Ref<GameObject> die_parent;
    float sound_bg_volume = 0.3f;
    float sound_effect_volume = 0.5f;
    Ref<AudioSource> audio_bgm;
    AudioClipPtr cork_pop, arrow, gatling, fire, plasma, rocket1, tesla, gas, bomb1, bomb2, house, boss_near, clock,
        coins;

    void Remap(const Remapper& r) override;
    void Awake() override;
    void Start() override;

    void PlaySound(SoundDef soundDef, Vector3 pos);
    void ChangeVolume(float bgm, float effect);
    void ResetSound();

    // The clip an effect plays, or null for a silent one.
    AudioClipPtr ClipOf(SoundDef soundDef) const;
    // Sounds that tell the player something rather than sit on the board: heard flat (2D).
    static bool IsAnnouncement(SoundDef soundDef);

private:
    Routine RemoveWhenDone(Ref<GameObject> emitter, float seconds);
};

}  // namespace td
