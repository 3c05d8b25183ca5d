#include "audio/SoundManager.h"

#include "core/GameState.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace td {

void SoundManager::Remap(const Remapper& r) {
    r(die_parent);
    r(audio_bgm);
}

void SoundManager::Awake() {
    Singleton<SoundManager>::Awake();
    if (duplicate()) return;
    World::Current().DontDestroyOnLoad(gameObject());
}

void SoundManager::Start() {
    Transform* die = transform()->Find("die");
    die_parent = die ? die->gameObject() : nullptr;
    if (GameState* gs = GameState::Instance.get()) ChangeVolume(gs->saveJson.sound_bg_volume, gs->saveJson.sound_effect_volume);
}

AudioClipPtr SoundManager::ClipOf(SoundDef soundDef) const {
    switch (soundDef) {
        case SoundDef::CuteChrDie: return cute_chr_die;
        case SoundDef::Gas: return gas;
        case SoundDef::Bomb1: return bomb1;
        case SoundDef::Bomb2: return bomb2;
        case SoundDef::House: return house;
        case SoundDef::CorkPop: return cork_pop;
        case SoundDef::Arrow: return arrow;
        case SoundDef::Gatling: return gatling;
        case SoundDef::Fire: return fire;
        case SoundDef::Plasma: return plasma;
        case SoundDef::Rocket1: return rocket1;
        case SoundDef::Tesla: return tesla;
        case SoundDef::BossNear: return boss_near;
        case SoundDef::Clock: return clock;
        case SoundDef::Coins: return coins;
        default: return nullptr;
    }
}

bool SoundManager::IsAnnouncement(SoundDef soundDef) {
    return soundDef == SoundDef::Clock || soundDef == SoundDef::BossNear;
}

void SoundManager::PlaySound(SoundDef soundDef, Vector3 pos) {
    AudioClipPtr clip = ClipOf(soundDef);
    if (!clip) return;  // a silent effect leaves no emitter behind
    World& world = World::Current();
    GameObject* emitter = world.CreateObject("sound", die_parent ? die_parent->transform() : transform());
    emitter->transform()->SetPosition(pos);
    auto* source = emitter->AddComponent<AudioSource>();
    source->play_on_awake = false;
    source->clip = clip;
    StartCoroutine(RemoveWhenDone(emitter, clip->length()));
    source->volume = sound_effect_volume;
    // The day chime and the boss warning speak to the player, wherever the camera is; the
    // board's sounds sit where they happen. Full up to 5 units from the ears, softer to 7 and
    // held there, so every kill on screen is heard and the ones in the middle of the view
    // loudest (a linear fade to nothing at 7 lost most of a large board).
    source->spatial_blend = IsAnnouncement(soundDef) ? 0.0f : 1.0f;
    source->min_distance = 5;
    source->max_distance = 7;
    source->rolloff = AudioRolloff::Logarithmic;
    source->loop = false;
    source->Play();
}

Routine SoundManager::RemoveWhenDone(Ref<GameObject> emitter, float seconds) {
    if (!emitter) co_return;
    co_await WaitForSeconds(seconds);
    if (emitter) World::Current().Destroy(emitter.get());
}

void SoundManager::ChangeVolume(float bgm, float effect) {
    sound_bg_volume = bgm;
    sound_effect_volume = effect;
    if (audio_bgm) audio_bgm->volume = bgm;
}

void SoundManager::ResetSound() {
    if (audio_bgm) audio_bgm->Play();
}

}  // namespace td
