/*
 * Makes the game's single SoundManager with its effect clips and music source, and places the
 * listener that hears the scene. Each clip is chosen by whether the run is headless, in which case
 * a silent one of matching length takes its place. Listening is set up separately, either by an
 * object that follows a view on the ground or directly on a given object.
 */
#include "scene/AudioRig.h"

#include "audio/GroundListener.h"
#include "audio/SoundManager.h"
#include "engine/AudioListener.h"
#include "engine/AudioSource.h"
#include "engine/Device.h"
#include "engine/World.h"
#include "audio/MusicTrack.h"
#include "audio/SoundBank.h"

namespace td {

namespace {

// A run nobody hears takes silent clips of the same lengths: making the sounds is most of a
// headless run's start-up.
AudioClipPtr Clip(SoundDef def) {
    const int id = static_cast<int>(def);
    return Application::isHeadless() ? SoundBank::SilentClip(id) : SoundBank::Clip(id);
}

void GiveClips(SoundManager& sound) {
    sound.cute_chr_die = Clip(SoundDef::CuteChrDie);
    sound.gas = Clip(SoundDef::Gas);
    sound.bomb1 = Clip(SoundDef::Bomb1);
    sound.bomb2 = Clip(SoundDef::Bomb2);
    sound.house = Clip(SoundDef::House);
    sound.cork_pop = Clip(SoundDef::CorkPop);
    sound.arrow = Clip(SoundDef::Arrow);
    sound.gatling = Clip(SoundDef::Gatling);
    sound.fire = Clip(SoundDef::Fire);
    sound.plasma = Clip(SoundDef::Plasma);
    sound.rocket1 = Clip(SoundDef::Rocket1);
    sound.tesla = Clip(SoundDef::Tesla);
    sound.boss_near = Clip(SoundDef::BossNear);
    sound.clock = Clip(SoundDef::Clock);
    sound.coins = Clip(SoundDef::Coins);
}

AudioClipPtr MusicClip() {
    // Only the loop's length is needed here, so no samples are synthesised.
    if (Application::isHeadless()) return AudioClip::FromLength("music", MusicTrack::LoopSeconds());
    return SoundBank::Music();
}

}  // namespace

SoundManager* AudioRig::EnsureSoundManager(World& world) {
    // Later scenes get the existing manager back untouched, so the music is neither doubled nor
    // restarted.
    if (SoundManager::instanceExists()) return SoundManager::Instance.get();
    GameObject* obj = world.CreateObject("SoundManager");
    world.CreateObject("die", obj->transform());
    GameObject* music = world.CreateObject("bgm", obj->transform());
    auto* bgm = music->AddComponent<AudioSource>();
    // Starting is left to the Play call below, once the clip and settings are in place and the
    // manager holds the source.
    bgm->play_on_awake = false;
    bgm->clip = MusicClip();
    bgm->loop = true;
    bgm->spatial_blend = 0;
    bgm->unscaled_time = true;
    bgm->volume = 0.3f;  // the manager's first frame sets the saved volume
    SoundManager* sound = obj->AddComponent<SoundManager>();
    GiveClips(*sound);
    sound->audio_bgm = bgm;
    bgm->Play();
    return sound;
}

GroundListener* AudioRig::ListenOnGround(World& world, GameObject* camera) {
    // Without a camera there is no view to follow, so no listener object is made and the caller
    // gets null.
    if (!camera) return nullptr;
    GameObject* ears = world.CreateObject("listener");
    auto* follow = ears->AddComponent<GroundListener>();
    follow->view = camera;
    follow->Follow();  // on the ground from the first frame on
    return follow;
}

void AudioRig::ListenAt(GameObject* obj) {
    // Calling this again for the same object adds no second listener, and a null object is
    // ignored.
    if (obj && !obj->GetComponent<AudioListener>()) obj->AddComponent<AudioListener>();
}

}  // namespace td
