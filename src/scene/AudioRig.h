// The sound of every scene: the one SoundManager, made by the first scene that needs it and
// kept for the whole game, with a clip for every sound effect and the looping music, and the
// scene's ears.
//
//   AudioRig::EnsureSoundManager(world);
//   AudioRig::ListenOnGround(world, camera);   // the game board: ears where the view centres
//   AudioRig::ListenAt(camera);                // a scene without positional sounds
//
// The music plays on real time, so it goes on while the game is paused. A headless run opens
// no sound device and hears nothing: it gets a silent music clip of the real length instead of
// synthesising forty seconds of samples; the effects are real in every run.
#pragma once

namespace td {

class GameObject;
class GroundListener;
class SoundManager;
class World;

class AudioRig {
public:
    static SoundManager* EnsureSoundManager(World& world);
    static GroundListener* ListenOnGround(World& world, GameObject* camera);
    static void ListenAt(GameObject* obj);
};

}  // namespace td
